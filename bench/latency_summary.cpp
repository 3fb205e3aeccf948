/*
 * Reduces a set of latencies to a few figures, each of them a latency that was really measured,
 * never an interpolated one.
 */
#include "bench/latency_summary.h"

#include <algorithm>
#include <cmath>

namespace {

double Milliseconds(std::chrono::nanoseconds duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The smallest sample that at least fraction of the samples do not exceed.
std::chrono::nanoseconds Rank(const std::vector<std::chrono::nanoseconds>& sorted,
                              double fraction) {
  // Five samples at 0.5 give ceil(2.5) = 3, so index 2. The floor of 1 keeps the index from
  // wrapping below zero.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * sorted.size()));
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace

LatencySummary Summarize(std::vector<std::chrono::nanoseconds> samples) {
  if (samples.empty()) {
    return {};
  }
  std::sort(samples.begin(), samples.end());
  return {samples.size(), Milliseconds(Rank(samples, 0.5)), Milliseconds(Rank(samples, 0.9)),
          Milliseconds(Rank(samples, 0.99)), Milliseconds(samples.back())};
}
