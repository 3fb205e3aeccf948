// The real velvix program with VELVIX_VIRTUAL_JOYSTICK on a FIFO: the FIFO has its reader from
// the program's start to its end, so that `echo X Y BUTTONS > FIFO` never waits, not even
// before the first "St&art".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include "tests/integration/program_run.h"
#include "tests/support/fifo_writer.h"
#include "tests/support/scratch_files.h"

namespace {

TEST(VirtualJoystickFifo, HasAReaderFromTheProgramsStartOn) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const std::string fifo = (scratch / "joystick").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> environment = {
      "QT_QPA_PLATFORM=offscreen",
      "HOME=" + scratch.Path().string(),
      "XDG_CONFIG_HOME=" + scratch.Path().string(),
      "VELVIX_MIDI_API=alsa",
      "VELVIX_VIRTUAL_JOYSTICK=" + fifo,
  };
  for (const char* pass : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(pass)) {
      environment.push_back(std::string(pass) + "=" + value);
    }
  }
  ProgramRun velvix(VELVIX_BINARY, environment);
  ASSERT_TRUE(velvix.WaitUntilItCatches(SIGTERM)) << "the window never came up:\n"
                                                  << velvix.Output();

  // Two writers one after the other, as two `echo`s; WriteToFifo gives up when no reader comes.
  EXPECT_TRUE(WriteToFifo(fifo, "1000 2000 1\n"));
  EXPECT_TRUE(WriteToFifo(fifo, "32768 32768 0\n"));
  velvix.Signal(SIGTERM);
  EXPECT_EQ(velvix.ExitStatus(), 0) << velvix.Output();
}

}  // namespace
