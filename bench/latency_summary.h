#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

// The median, the 90th and 99th percentiles and the maximum of a sample of latencies, by nearest
// rank, in milliseconds.
struct LatencySummary {
  std::size_t count = 0;
  double medianMs = 0;
  double p90Ms = 0;
  double p99Ms = 0;
  double maxMs = 0;
};

LatencySummary Summarize(std::vector<std::chrono::nanoseconds> samples);
