#pragma once

#include <cstdint>
#include <string_view>

namespace mm {

// What one line of the virtual joystick's input sets, in the driver's units.
struct VirtualJoystickState {
  std::uint16_t x = 32768;
  std::uint16_t y = 32768;
  std::uint8_t buttons = 0;  // bit 0 is the first button
  bool operator==(const VirtualJoystickState&) const = default;
};

enum class VirtualJoystickLineKind {
  State,      // "X Y BUTTONS"
  Blank,      // nothing but spaces or a # comment
  Malformed,  // anything else
};

struct VirtualJoystickLine {
  VirtualJoystickLineKind kind = VirtualJoystickLineKind::Malformed;
  VirtualJoystickState state;  // meaningful for State only
  bool operator==(const VirtualJoystickLine&) const = default;
};

// One line without its newline: three numbers, each decimal or 0x hex, separated by spaces or
// tabs; X and Y 0 to 65535, BUTTONS a mask of the four buttons (0 to 15). A # starts a comment.
// Pure and total, so that any bytes at all may be fed to it.
VirtualJoystickLine ParseVirtualJoystickLine(std::string_view line);

}  // namespace mm
