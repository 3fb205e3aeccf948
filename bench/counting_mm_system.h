#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "bench/event_log.h"
#include "devices/mm_system.h"

// A short message as it left the program: what the converter handed the multimedia system, and
// when the system's call returned.
struct SentMessage {
  std::uint32_t message = 0;
  std::chrono::steady_clock::time_point at;
};

// The multimedia system the program is given, passing every call to the real one and keeping
// each short message it sends: the boundary at which the benchmarks count what the program sent.
class CountingMmSystem final : public MmSystem {
 public:
  explicit CountingMmSystem(MmSystem& real) : real_(real) {}

  // The short messages since the last take, in the order they were sent.
  EventLog<SentMessage>& Sent() { return sent_; }
  // Every short message since construction.
  std::uint64_t SentCount() const { return count_; }

  MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) override;
  MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                         bool changed) override;
  MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) override;
  MMRESULT joyReleaseCapture(std::uint16_t joyId) override;
  std::uint16_t midiOutGetNumDevs() override;
  MMRESULT midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) override;
  MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                       std::uintptr_t instance, std::uint32_t flags) override;
  MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) override;
  MMRESULT midiOutReset(HMIDIOUT midiOut) override;
  MMRESULT midiOutClose(HMIDIOUT midiOut) override;
  MMRESULT midiOutGetErrorText(MMRESULT code, std::string& text) override;

 private:
  MmSystem& real_;
  EventLog<SentMessage> sent_;
  std::atomic<std::uint64_t> count_{0};
};
