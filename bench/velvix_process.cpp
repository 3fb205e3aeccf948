/*
 * Starts the program on construction and ends it on destruction. Between the two, Started waits
 * first for the program to catch SIGTERM, then for a JACK connection at the destination, and
 * leaves the reason in problem_ if either wait fails.
 */
#include "bench/velvix_process.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "bench/jack_graph.h"
#include "tests/integration/program_run.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kConnectionWait = 10s;

}  // namespace

VelvixProcess::VelvixProcess(const std::string& binary, std::vector<std::string> environment,
                             const std::string& destination)
    : destination_(destination),
      program_(std::make_unique<ProgramRun>(
          binary, std::move(environment), nullptr, nullptr,
          std::vector<std::string>{"--output", destination, "--start"})) {}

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

bool VelvixProcess::Started(const JackGraph& graph) {
  if (!program_->WaitUntilItCatches(SIGTERM)) {
    problem_ = "velvix showed no window";
    return false;
  }
  // The 10 s begin only here, so a slow start of the program takes nothing from the time allowed
  // for the connection.
  const auto deadline = std::chrono::steady_clock::now() + kConnectionWait;
  while (graph.ConnectionsOf(destination_).empty()) {
    // Checked after the connections, so one found late still counts as success.
    if (std::chrono::steady_clock::now() >= deadline) {
      problem_ = "velvix's output did not reach " + destination_;
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
  return true;
}
