/*
 * Maps a raw axis value to the reported one with integer arithmetic in 64 bits, so that the
 * products in Scale cannot overflow for 16-bit input.
 */
#include "platform/mm/joystick/panel/joystick_calibration.h"

namespace mm {
namespace {

constexpr std::int64_t kTop = 65535;
constexpr std::int64_t kCentre = 32768;

// part / whole of span, rounded to the nearest; whole is above 0 and part within 0 to whole.
std::int64_t Scale(std::int64_t part, std::int64_t whole, std::int64_t span) {
  return (2 * part * span + whole) / (2 * whole);
}

std::uint16_t Position(std::int64_t value) {
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::uint16_t CalibratedPosition(const AxisCalibration& axis, std::uint16_t deadZone,
                                 std::uint16_t raw) {
  const std::int64_t min = axis.min;
  const std::int64_t max = axis.max;
  const std::int64_t rest = axis.rest;
  const std::int64_t value = raw;
  if (min >= max) {
    return raw;
  }
  if (value <= min) {
    return 0;
  }
  if (value >= max) {
    return Position(kTop);
  }
  if (rest <= min || rest >= max) {
    return Position(Scale(value - min, max - min, kTop));
  }
  const std::int64_t low = rest - deadZone;
  const std::int64_t high = rest + deadZone;
  // Here value is above min, so low is above min too and the divisor is positive. With min 1000,
  // rest 32000, max 64000 and a dead zone of 1000, low is 31000 and raw 16000 gives 15000 / 30000
  // of 32768, which is 16384.
  if (value < low) {
    return Position(Scale(value - min, low - min, kCentre));
  }
  if (value > high) {
    return Position(kCentre + Scale(value - high, max - high, kTop - kCentre));
  }
  return Position(kCentre);
}

}  // namespace mm
