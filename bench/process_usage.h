#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>

// What a process uses of the machine, for the benchmarks' figures.

// CPU time of all threads of the process so far.
std::chrono::nanoseconds ProcessCpuTime();
// CPU time of all threads of another process so far, those that have ended included; zero when
// it cannot be read (the process has gone).
std::chrono::nanoseconds ProcessCpuTime(pid_t pid);
// CPU time of one thread of the process so far.
std::chrono::nanoseconds ThreadCpuTime(std::thread& thread);
// The resident set size in KiB, from /proc/self/statm; 0 when it cannot be read.
std::uint64_t ResidentSetKiB();

// What the threads of a name have used so far, summed: their time on a CPU
// (/proc/PID/task/TID/schedstat) and how often they slept and woke again
// (voluntary_ctxt_switches in its status).
struct ThreadUsage {
  std::chrono::nanoseconds cpu{};
  long wakeUps = 0;
};
// Every live thread of another process, by name, the main thread's followed by " (main)"; empty
// when it cannot be read.
std::map<std::string, ThreadUsage> ThreadUsages(pid_t pid);
