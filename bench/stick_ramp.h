#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

class SdlTestPad;

// A position of the stick in the driver's units (SDL's value + 32768).
struct StickPosition {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  // As a move's lParam carries it: X in the low 16 bits, Y in the high.
  std::uint32_t LParam() const { return x | static_cast<std::uint32_t>(y) << 16; }
};

// Where the stick is at a step of the benchmarks' movement. X rises by one Controller step (512
// positions) a step and Y falls by one Pitch Bend step (4 positions), in the middle of each, so
// that under the program's default mappings (X Controller 1, Y Pitch Bend reversed) the value
// of each axis's message rises by one a step, and X wraps from 127 to 0, Y from 16383 to 0:
// ramps whose order can be checked message by message.
StickPosition RampPosition(std::uint64_t step);

// An SDL virtual joystick moved along the ramp, from one thread at a time.
class StickRamp {
 public:
  struct Step {
    std::uint64_t number = 0;
    StickPosition position;
    std::chrono::steady_clock::time_point at;  // just before the joystick was set
  };

  explicit StickRamp(SdlTestPad& pad) : pad_(pad) {}

  // Plugs the joystick in, at step 0; false when SDL refuses it.
  bool Plug();
  // Sets the joystick to the next step.
  Step Next();
  StickPosition Position() const;

 private:
  SdlTestPad& pad_;
  mutable std::mutex mutex_;
  std::uint64_t step_ = 0;
};
