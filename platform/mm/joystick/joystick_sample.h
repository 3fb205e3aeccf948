#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/mm/joystick/panel/joystick_calibration.h"

namespace mm {

// One reading of joystick 1 in the driver's units: positions 0 to 65535. A sample made with X, Y
// and the buttons alone has its further axes at rest in the centre and its hat centred, as the
// virtual joystick has them when its lines leave them out.
struct JoystickSample {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  // The first sixteen buttons' state, bit 0 the first: JOY_BUTTON1 to JOY_BUTTON4, then on.
  std::uint16_t buttons = 0;
  // The third to sixth axes (Z, R, U, V); nullopt for those the device does not have.
  std::array<std::optional<std::uint16_t>, 4> moreAxes = {32768, 32768, 32768, 32768};
  // The first hat's directions as SDL gives them: 1 up, 2 right, 4 down, 8 left, 0 centred (and
  // for a device without a hat).
  std::uint8_t hat = 0;
  bool operator==(const JoystickSample&) const = default;
};

// The sample with the calibrated axes as the driver reports them; buttons and hat as they are.
JoystickSample Calibrated(const JoystickSample& raw, const JoystickCalibration& calibration);

}  // namespace mm
