#pragma once

#include "fuzz/property_check.h"

namespace fuzz {

// Any bytes as the whole text of the joystick driver's settings file. Of every device the text
// names (joystick 1, each calibration section, and one pad of the program's own): a calibration
// read from the text gives, on each of its axes (X, Y, Z, R, U, V), reported positions that never
// go down as the raw position goes up, 0 at the minimum and 65535 at the maximum, 32768 within the
// dead zone around the rest, and raw positions when the axis has no travel. Written into the text
// as the Joystick Panel writes it (axes as three numbers, decimal or hexadecimal), a choice of
// joystick 1 and a calibration read back as written, and a device reset to raw reads as not
// calibrated.
Finding CheckJoystickSettings(std::string_view text);

}  // namespace fuzz
