/*
 * Answers every joystick request with JOYERR_UNPLUGGED, so a caller sees no joystick attached; the
 * arguments are ignored, and GetDevCaps leaves caps as it was passed in.
 */
#include "platform/mm/joystick_driver.h"

namespace mm {

JoystickDriver::JoystickDriver(MessagePoster& poster) : poster_(poster) {}
JoystickDriver::~JoystickDriver() = default;
MMRESULT JoystickDriver::GetDevCaps(std::uint16_t, JOYCAPS&) { return JOYERR_UNPLUGGED; }
MMRESULT JoystickDriver::SetCapture(HWND, std::uint16_t, std::uint16_t, bool) {
  return JOYERR_UNPLUGGED;
}
MMRESULT JoystickDriver::SetThreshold(std::uint16_t, std::uint16_t) { return JOYERR_UNPLUGGED; }
MMRESULT JoystickDriver::ReleaseCapture(std::uint16_t) { return JOYERR_UNPLUGGED; }

}  // namespace mm
