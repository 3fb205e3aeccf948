#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "bench/event_log.h"
#include "tests/support/forwarding_mm_system.h"

// A short message as it left the program: what the converter handed the multimedia system, and
// when the system's call returned.
struct SentMessage {
  std::uint32_t message = 0;
  std::chrono::steady_clock::time_point at;
};

// The multimedia system the program is given, passing every call to the real one and keeping
// each short message it sends: the boundary at which the benchmarks count what the program sent.
class CountingMmSystem final : public ForwardingMmSystem {
 public:
  explicit CountingMmSystem(MmSystem& real) : ForwardingMmSystem(real) {}

  // The short messages since the last take, in the order they were sent.
  EventLog<SentMessage>& Sent() { return sent_; }
  // Every short message since construction.
  std::uint64_t SentCount() const { return count_; }

 private:
  void Returned(const MmCall& call) override;

  EventLog<SentMessage> sent_;
  std::atomic<std::uint64_t> count_{0};
};
