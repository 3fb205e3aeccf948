/*
 * Starts a private X server in the constructor and polls its output every 20 ms until a display
 * number appears, from which it makes the name. A missing program or a wait that runs out leaves
 * name_ empty and puts the reason in problem_, so check Ready() before using Name().
 */
#include "bench/xvfb_display.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/integration/program_run.h"

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr auto kStartWait = std::chrono::seconds(20);

// The display number: a whole line of digits among what the server wrote so far.
std::string DisplayNumber(const std::string& output) {
  std::size_t start = 0;
  // Only text ended by a newline counts, so a number caught half written, "1" of "12", waits for
  // the next poll. From "ready\n12\n" the first line fails the digit test and "12" is returned.
  for (std::size_t end = output.find('\n'); end != std::string::npos;
       start = end + 1, end = output.find('\n', start)) {
    const std::string line = output.substr(start, end - start);
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
      return line;
    }
  }
  return {};
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  if (!std::filesystem::exists(kXvfb)) {
    problem_ = std::string(kXvfb) + " is missing (tools/deps installs the package xvfb)";
    return;
  }
  // -displayfd 1: the display number comes on standard output once the server takes clients.
  server_ = std::make_unique<ProgramRun>(
      kXvfb, std::vector<std::string>{}, nullptr, nullptr,
      std::vector<std::string>{"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp",
                               "-noreset"});
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (server_->Started() && std::chrono::steady_clock::now() < deadline) {
    if (const std::string number = DisplayNumber(server_->Output()); !number.empty()) {
      name_ = ":" + number;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  problem_ = "Xvfb gave no display number within 20 s: " + server_->Output();
}

XvfbDisplay::~XvfbDisplay() {
  // Null when the constructor found no Xvfb to start.
  if (server_ != nullptr) {
    server_->Signal(SIGTERM);
    server_->ExitStatus();
  }
}
