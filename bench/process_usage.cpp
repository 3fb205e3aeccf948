/*
 * Reads CPU time from the system's CPU clocks and memory from procfs. The CPU readings are running
 * totals, so a caller subtracts two of them; a failed reading comes back as zero, not as an error.
 */
#include "bench/process_usage.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <fstream>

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
  if (clock_getcpuclockid(pid, &clock) != 0) {
    return {};
  }
  return ClockTime(clock);
}

std::chrono::nanoseconds ThreadCpuTime(std::thread& thread) {
  clockid_t clock{};
  // The thread must not have been joined or detached yet, since its handle is then no longer
  // valid.
  if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0) {
    return {};
  }
  return ClockTime(clock);
}

std::uint64_t ResidentSetKiB() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t sizePages = 0;
  std::uint64_t residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) {
    return 0;
  }
  return residentPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}
