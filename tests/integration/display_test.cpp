// The real velvix program started where it finds no display, as from a text console or an ssh
// session without X forwarding: one line on standard error and exit status 1, not Qt's abort.
// With an X display (an Xvfb of the test's own) it starts and ends as ever.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/integration/program_run.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::StartsWith;

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> environment;
  const char* line;
};

void PrintTo(const NoDisplayCase& row, std::ostream* out) {
  *out << row.name;
}

// Velvix's environment: a scratch home, no MIDI system to reach, and the entries given, before
// the sanitizers' options of the test's own.
std::vector<std::string> Environment(const ScratchFolder& home, std::vector<std::string> extra) {
  extra.push_back("HOME=" + home.Path().string());
  extra.push_back("XDG_CONFIG_HOME=" + home.Path().string());
  extra.push_back("VELVIX_MIDI_API=alsa");
  return Inherited(std::move(extra));
}

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineAndEndsWithStatus1) {
  ScratchFolder home;
  ProgramRun velvix(VELVIX_BINARY, Environment(home, GetParam().environment));
  ASSERT_TRUE(velvix.Started());
  EXPECT_EQ(velvix.ExitStatus(), 1) << velvix.Output();
  EXPECT_EQ(velvix.Output(),
            std::string("velvix: cannot open a display: ") + GetParam().line + "\n");
  EXPECT_FALSE(std::filesystem::exists(home / "velvix")) << "no settings read or written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    testing::Values(NoDisplayCase{"NoDisplaySet", {}, "DISPLAY is not set"},
                    NoDisplayCase{"NoServerThere",
                                  {"DISPLAY=:4711", "QT_QPA_PLATFORM=xcb"},
                                  "cannot connect to the X server at :4711"},
                    NoDisplayCase{
                        "NoDisplayName", {"DISPLAY=foo::bar"}, "foo::bar is not a display name"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

// An X server of the test's own, on the first free display number.
class Xvfb {
 public:
  Xvfb() {
    int number[2];
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::pipe(number) != 0) {
      return;
    }
    const std::string fd = std::to_string(number[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(number[0]);
      ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
              "640x480x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(number[1]);
    char text[16] = {};
    const ssize_t got = pid_ > 0 ? ::read(number[0], text, sizeof text - 1) : 0;
    ::close(number[0]);
    if (got > 0) {
      // Appended: GCC 12 warns wrongly of ":" + string (its bug 105651). Without the newline.
      display_.append(":").append(text, static_cast<std::size_t>(got - 1));
    }
  }
  ~Xvfb() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(WithADisplay, StartsOnXAndEndsWithStatus0) {
  Xvfb x;
  if (x.Display().empty()) {
    GTEST_SKIP() << "no Xvfb to start";
  }
  ScratchFolder home;
  // On X11 Qt starts D-Bus, whose library keeps a block to the end: not Velvix's to free.
  ScratchFolder sanitizer;
  WriteBytes(sanitizer / "lsan.supp", "leak:libdbus-1.so\n");
  const char* leakOptions = std::getenv("LSAN_OPTIONS");
  ProgramRun velvix(
      VELVIX_BINARY,
      Environment(home, {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb",
                         "LSAN_OPTIONS=suppressions=" + (sanitizer / "lsan.supp").string() +
                             (leakOptions != nullptr ? std::string(":") + leakOptions : "")}));
  ASSERT_TRUE(velvix.WaitUntilItCatches(SIGTERM)) << velvix.Output();
  velvix.Signal(SIGTERM);
  EXPECT_EQ(velvix.ExitStatus(), 0) << velvix.Output();
  EXPECT_THAT(ReadBytes(home / "velvix" / "win.ini"), StartsWith("[Sondrik]\n"));
}

}  // namespace
