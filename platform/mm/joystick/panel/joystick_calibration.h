#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace mm {

// What the calibration of one axis recorded, in raw driver units (SDL's value + 32768).
struct AxisCalibration {
  std::uint16_t min = 0;
  std::uint16_t rest = 32768;
  std::uint16_t max = 65535;
  bool operator==(const AxisCalibration&) const = default;
};

// A device's calibration: each axis on its own (an axis without one is reported raw), and one
// dead zone around the rest position of every axis, in raw units.
struct JoystickCalibration {
  std::optional<AxisCalibration> x;
  std::optional<AxisCalibration> y;
  std::uint16_t deadZone = 0;
  std::array<std::optional<AxisCalibration>, 4> moreAxes = {};  // Z, R, U, V
  bool operator==(const JoystickCalibration&) const = default;
};

// The position the driver reports for a raw one: the minimum and below 0, the maximum and above
// 65535, rest +/- the dead zone exactly 32768, and linear from the dead zone's edge to each end,
// so that the reported value never jumps where the dead zone ends.
//
// Records that cannot mean that are still answered: one without travel (the minimum at or above
// the maximum) is reported raw, as if uncalibrated; one whose rest lies at or beyond an end (a
// throttle, a trigger) has no centre and runs linearly from the minimum to the maximum.
std::uint16_t CalibratedPosition(const AxisCalibration& axis, std::uint16_t deadZone,
                                 std::uint16_t raw);

}  // namespace mm
