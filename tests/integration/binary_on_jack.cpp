/*
 * Runs the program as a child process and steers it from outside: environment variables choose its
 * display, folders and JACK server, files in the scratch folder give it settings and joystick
 * input, and a signal closes it.
 */
#include "tests/integration/binary_on_jack.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/support/append_to_file.h"

void BinaryOnJack::SetUp() {
  // Asked first, so that a machine without jackd skips the test, while a server that fails to run
  // fails it.
  if (server_.JackdMissing()) {
    GTEST_SKIP() << server_.Problem();
  }
  ASSERT_TRUE(server_.Running()) << server_.Problem();
  ASSERT_TRUE(peer_.Ready()) << peer_.Problem();
}

std::unique_ptr<ProgramRun> BinaryOnJack::Start(std::vector<std::string> arguments,
                                                const std::string& joystickLines) {
  std::vector<std::string> environment = {
      "QT_QPA_PLATFORM=offscreen",
      "HOME=" + scratch_.Path().string(),
      "XDG_CONFIG_HOME=" + scratch_.Path().string(),
      "VELVIX_MIDI_API=jack",
      "JACK_DEFAULT_SERVER=" + server_.Name(),
      "JACK_NO_START_SERVER=1",
  };
  if (!joystickLines.empty()) {
    // Written before the process starts, so the file is there when the program looks for it.
    WriteBytes(scratch_ / "joystick", joystickLines);
    environment.push_back("VELVIX_VIRTUAL_JOYSTICK=" + (scratch_ / "joystick").string());
  }
  auto velvix = std::make_unique<ProgramRun>(VELVIX_BINARY, Inherited(environment), nullptr,
                                             nullptr, std::move(arguments));
  // Catching SIGTERM is the sign of readiness: sent earlier, the signal would kill the process by
  // default instead of closing it.
  EXPECT_TRUE(velvix->WaitUntilItCatches(SIGTERM)) << "no window:\n" << velvix->Output();
  return velvix;
}

int BinaryOnJack::Close(ProgramRun& velvix) {
  velvix.Signal(SIGTERM);
  return velvix.ExitStatus();
}

void BinaryOnJack::WriteWinIni(const std::string& text) const {
  std::filesystem::create_directories(scratch_ / "velvix");
  WriteBytes(scratch_ / "velvix" / "win.ini", text);
}

void BinaryOnJack::MoveJoystick(const std::string& line) const {
  AppendToFile(scratch_ / "joystick", line + "\n");
}

bool WaitForOutput(const ProgramRun& run, const std::string& part) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Searches the output from its beginning, so a part printed before this call counts at once.
  while (run.Output().find(part) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
