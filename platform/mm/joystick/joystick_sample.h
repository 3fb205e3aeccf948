#pragma once

#include <cstdint>

namespace mm {

// One reading of joystick 1 in the driver's units: positions 0 to 65535, buttons as
// JOY_BUTTON1 to JOY_BUTTON4 state bits.
struct JoystickSample {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t buttons = 0;
  bool operator==(const JoystickSample&) const = default;
};

}  // namespace mm
