// The real velvix program ended by the session (SIGTERM) while it is still starting up: it ends
// as at any other moment, its window closed, its settings saved and its exit status 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pthread.h>

#include <csignal>

#include "tests/integration/program_run.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// SIGTERM blocked in this thread while it lives, and so in a program started meanwhile, where
// one sent at once then waits for the program, however early.
class SigtermBlocked {
 public:
  SigtermBlocked() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  }
  ~SigtermBlocked() { pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr); }
  SigtermBlocked(const SigtermBlocked&) = delete;
  SigtermBlocked& operator=(const SigtermBlocked&) = delete;

 private:
  sigset_t signals_;
};

class StartUpSignal : public testing::Test {
 protected:
  std::unique_ptr<ProgramRun> Velvix() const {
    return std::make_unique<ProgramRun>(
        VELVIX_BINARY,
        Inherited({"QT_QPA_PLATFORM=offscreen", "HOME=" + scratch_.Path().string(),
                          "XDG_CONFIG_HOME=" + scratch_.Path().string(),
                          // No MIDI system to reach, so that nothing but the start takes time.
                          "VELVIX_MIDI_API=jack", "JACK_DEFAULT_SERVER=velvix-no-such-server",
                          "JACK_NO_START_SERVER=1"}));
  }

  // The documented end: status 0, the twenty keys saved, nothing said.
  void ExpectTheDocumentedEnd(ProgramRun& velvix) const {
    EXPECT_EQ(velvix.ExitStatus(), 0) << velvix.Output();
    EXPECT_THAT(ReadBytes(scratch_ / "velvix" / "win.ini"),
                StartsWith("[Sondrik]\nResolution=0\n"));
    EXPECT_THAT(ReadBytes(scratch_ / "velvix" / "win.ini"), HasSubstr("\nBdown=127\n"));
    EXPECT_THAT(velvix.Output(), Not(HasSubstr("velvix:")));
    std::filesystem::remove_all(scratch_ / "velvix");
  }

  ScratchFolder scratch_;
};

// Sent the moment the program is started, before any of its code runs: it waits in the mask the
// program was started with, and the program takes it as soon as it can.
TEST_F(StartUpSignal, OneSentAsTheProgramIsStartedEndsItAsDocumented) {
  const auto velvix = [this] {
    const SigtermBlocked blocked;
    return Velvix();
  }();
  ASSERT_TRUE(velvix->Started());
  velvix->Signal(SIGTERM);
  ExpectTheDocumentedEnd(*velvix);
}

// Sent as soon as the program takes it: from its first step, long before its window shows.
TEST_F(StartUpSignal, OneSentAsSoonAsTheProgramTakesItEndsItAsDocumented) {
  for (int run = 0; run < 3; ++run) {
    auto velvix = Velvix();
    ASSERT_TRUE(velvix->WaitUntilItTakes(SIGTERM)) << velvix->Output();
    velvix->Signal(SIGTERM);
    ExpectTheDocumentedEnd(*velvix);
  }
}

}  // namespace
