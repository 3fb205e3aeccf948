/*
 * Turns a step count into a stick position and sets the SDL joystick to it. One mutex covers both
 * the count and the joystick, so Position waits out a move under way.
 */
#include "bench/stick_ramp.h"

#include "tests/support/sdl_test_pad.h"

namespace {

constexpr std::uint32_t kControllerStep = 512;
constexpr std::uint32_t kPitchBendStep = 4;

Sint16 SdlValue(std::uint16_t position) {
  return static_cast<Sint16>(position - 32768);
}

}  // namespace

StickPosition RampPosition(std::uint64_t step) {
  // The cast wraps the ramp: step 127 gives 65280, step 128 gives 65792, kept as 256.
  const auto x = static_cast<std::uint16_t>(step * kControllerStep + kControllerStep / 2);
  // Reversed, Y reads ~y: that rises by one Pitch Bend step a step.
  const auto y = static_cast<std::uint16_t>(~(step * kPitchBendStep + kPitchBendStep / 2));
  return {x, y};
}

bool StickRamp::Plug() {
  std::lock_guard lock(mutex_);
  const StickPosition start = RampPosition(step_);
  return pad_.Plug("Velvix bench stick", SdlValue(start.x), SdlValue(start.y), 0);
}

StickRamp::Step StickRamp::Next() {
  std::lock_guard lock(mutex_);
  // Braces evaluate left to right, so RampPosition sees the raised step_; the first call gives
  // step 1.
  const Step step{++step_, RampPosition(step_), std::chrono::steady_clock::now()};
  pad_.Move(SdlValue(step.position.x), SdlValue(step.position.y), 0);
  return step;
}

StickPosition StickRamp::Position() const {
  std::lock_guard lock(mutex_);
  return RampPosition(step_);
}
