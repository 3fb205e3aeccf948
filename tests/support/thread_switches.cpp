/*
 * Sums voluntary context switches over a process's threads of one name, read from /proc.
 * VoluntarySwitches picks the threads by their comm file and leaves each one's count to
 * TaskVoluntarySwitches.
 */
#include "tests/support/thread_switches.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

std::optional<long> TaskVoluntarySwitches(const std::filesystem::path& task) {
  constexpr std::string_view kKey = "voluntary_ctxt_switches:";
  std::ifstream in(task / "status");
  for (std::string line; std::getline(in, line);) {
    // Matching at the line's start keeps out "nonvoluntary_ctxt_switches:", which contains the
    // key.
    if (line.starts_with(kKey)) {
      return std::stol(line.substr(kKey.size()));
    }
  }
  return std::nullopt;
}

std::optional<long> VoluntarySwitches(pid_t pid, const std::string& threadName) {
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::optional<long> total;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    if (FirstLine(task.path() / "comm") != threadName) {
      continue;
    }
    // A thread that ended since the listing has no count and is passed over; total stays empty
    // until one is found.
    if (const std::optional<long> switches = TaskVoluntarySwitches(task.path())) {
      total = total.value_or(0) + *switches;
    }
  }
  return total;
}
