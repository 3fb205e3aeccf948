/*
 * Reads CPU time, wake-ups and resident memory from POSIX CPU clocks and Linux's /proc. The three
 * CPU-time functions differ only in how they pick a clock, and share one reader. Results are
 * running totals, so callers subtract two readings; failures give zero or an empty map instead of
 * throwing.
 */
#include "bench/process_usage.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/thread_switches.h"

namespace {

std::chrono::nanoseconds ClockTime(clockid_t clock) {
  timespec now{};
  if (clock_gettime(clock, &now) != 0) {
    return {};
  }
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

std::chrono::nanoseconds ProcessCpuTime() {
  return ClockTime(CLOCK_PROCESS_CPUTIME_ID);
}

std::chrono::nanoseconds ProcessCpuTime(pid_t pid) {
  clockid_t clock{};
  // Fails once the process no longer exists, so a zero here is not a measurement.
  if (clock_getcpuclockid(pid, &clock) != 0) {
    return {};
  }
  return ClockTime(clock);
}

std::chrono::nanoseconds ThreadCpuTime(std::thread& thread) {
  clockid_t clock{};
  if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0) {
    return {};
  }
  return ClockTime(clock);
}

std::map<std::string, ThreadUsage> ThreadUsages(pid_t pid) {
  std::map<std::string, ThreadUsage> usages;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  // With the error code, a vanished process gives an empty loop, not an exception from the
  // constructor.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream comm(task.path() / "comm");
    std::ifstream schedstat(task.path() / "schedstat");
    std::string name;
    long long onCpuNs = 0;
    // Only schedstat's first field, nanoseconds on a CPU, is needed.
    if (!std::getline(comm, name) || !(schedstat >> onCpuNs)) {
      continue;  // ended meanwhile
    }
    if (task.path().filename() == std::to_string(pid)) {
      name += " (main)";  // the threads it starts may take its name, as JACK's does
    }
    ThreadUsage& usage = usages[name];
    usage.cpu += std::chrono::nanoseconds(onCpuNs);
    usage.wakeUps += TaskVoluntarySwitches(task.path()).value_or(0);
  }
  return usages;
}

std::uint64_t ResidentSetKiB() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t sizePages = 0;
  std::uint64_t residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) {
    return 0;
  }
  // With 4096-byte pages, 2500 pages give 10000 KiB.
  return residentPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}
