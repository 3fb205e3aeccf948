#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "devices/mm_system.h"

// One call of the multimedia system, once it has returned: the operation, the numbers that say
// what it was asked (device ids, handles, the period, the threshold, the changed-only flag, the
// short message; not the window, the callbacks or what it filled in), and its answer.
struct MmCall {
  std::string_view operation;  // "midiOutShortMsg"
  std::array<std::uint32_t, 3> numbers{};
  std::size_t count = 0;     // how many of numbers it has
  std::uint32_t result = 0;  // the result code; for midiOutGetNumDevs the number of devices
  HMIDIOUT handle = 0;       // for midiOutOpen the handle it gave, else 0
};

// A multimedia system that passes every call on to another one and every answer back,
// unchanged, and tells Returned() of each call: the base of the test doubles that watch the
// real system, so that they need not list its operations again.
class ForwardingMmSystem : public MmSystem {
 public:
  explicit ForwardingMmSystem(MmSystem& target) : target_(target) {}

  VELVIX_MM_OVERRIDES;

 protected:
  // Runs on the thread that made the call, after the other system has answered it.
  virtual void Returned(const MmCall& call) = 0;

 private:
  MMRESULT Told(MmCall call, MMRESULT result);

  MmSystem& target_;
};
