#include "bench/velvix_process.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "bench/jack_graph.h"
#include "tests/integration/program_run.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kXdotool = "/usr/bin/xdotool";
// The "&Out" menu holds "&None", a separator, the MIDI mapper and then the destinations as
// JACK lists them; the benchmark's peer is usually the first of them, two steps down from "&None".
constexpr int kFurthestItem = 8;
constexpr auto kConnectionWait = 3s;
constexpr auto kMenuPause = "0.3";  // s, for a popup to open or close before the next key

bool ConnectedWithin(const JackGraph& graph, const std::string& port,
                     std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (graph.ConnectionsOf(port).empty()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

}  // namespace

VelvixProcess::VelvixProcess(const std::string& binary, std::vector<std::string> environment,
                             std::string display)
    : display_(std::move(display)),
      program_(std::make_unique<ProgramRun>(binary, std::move(environment))) {}

VelvixProcess::~VelvixProcess() {
  program_->Signal(SIGTERM);
  program_->ExitStatus();
}

pid_t VelvixProcess::Pid() const {
  return program_->Pid();
}

std::string VelvixProcess::Output() const {
  return program_->Output();
}

bool VelvixProcess::Xdotool(const std::vector<std::string>& arguments, std::string* output) {
  std::vector<std::string> command{kXdotool};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ProgramRun run(command, std::vector<std::string>{"DISPLAY=" + display_});
  const int status = run.ExitStatus();
  if (output != nullptr) {
    *output = run.Output();
  }
  if (status != 0) {
    problem_ = "xdotool " + arguments.front() + " ended with " + std::to_string(status) + ": " +
               run.Output();
  }
  return status == 0;
}

bool VelvixProcess::ChooseOutputAndStart(const JackGraph& graph, const std::string& destination) {
  if (!program_->WaitUntilItCatches(SIGTERM)) {
    problem_ = "velvix showed no window: " + program_->Output();
    return false;
  }
  return FindWindow() && ChooseOutput(graph, destination) &&
         Xdotool({"key", "--clearmodifiers", "alt+a"});
}

// The main window is the one named "Velvix"; Qt makes others for the process too. Without a
// window manager nothing gives it the keyboard, so it is given it here.
bool VelvixProcess::FindWindow() {
  std::string found;
  if (!Xdotool({"search", "--sync", "--pid", std::to_string(Pid()), "--name", "^Velvix$"},
               &found)) {
    return false;
  }
  window_ = found.substr(0, found.find('\n'));
  return Xdotool({"windowfocus", "--sync", window_});
}

// Tries the items below "&None" one by one until the destination is connected.
bool VelvixProcess::ChooseOutput(const JackGraph& graph, const std::string& destination) {
  for (int steps = 1; steps <= kFurthestItem; ++steps) {
    std::vector<std::string> keys{"key", "--clearmodifiers", "alt+o", "sleep", kMenuPause, "key"};
    keys.insert(keys.end(), static_cast<std::size_t>(steps), "Down");
    keys.insert(keys.end(), {"key", "Return", "sleep", kMenuPause});
    if (!Xdotool(keys)) {
      return false;
    }
    if (ConnectedWithin(graph, destination, kConnectionWait)) {
      return true;
    }
  }
  problem_ = "no item of the \"&Out\" menu connected velvix to " + destination;
  return false;
}
