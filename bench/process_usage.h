#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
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
