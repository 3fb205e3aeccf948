#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mm {

// What one line of the virtual joystick's input sets, in the driver's units. What a line leaves
// out is at rest: the further axes in the centre, the hat centred.
struct VirtualJoystickState {
  std::uint16_t x = 32768;
  std::uint16_t y = 32768;
  std::uint16_t buttons = 0;  // bit 0 is the first button (A), bit 15 the sixteenth (P)
  std::array<std::uint16_t, 4> moreAxes = {32768, 32768, 32768, 32768};  // Z, R, U, V
  std::uint8_t hat = 0;  // SDL's hat value: 1 up, 2 right, 4 down, 8 left, a sum for a diagonal
  bool operator==(const VirtualJoystickState&) const = default;
};

enum class VirtualJoystickLineKind {
  State,      // "X Y BUTTONS [Z R U V [HAT]]"
  Blank,      // nothing but spaces or a # comment
  Malformed,  // anything else
};

struct VirtualJoystickLine {
  VirtualJoystickLineKind kind = VirtualJoystickLineKind::Malformed;
  VirtualJoystickState state;  // meaningful for State only
  bool operator==(const VirtualJoystickLine&) const = default;
};

// One line without its newline: three, seven or eight numbers, each decimal or 0x hex,
// separated by spaces or tabs: X and Y 0 to 65535, BUTTONS a mask of the sixteen buttons (0 to
// 0xFFFF); then Z, R, U and V, 0 to 65535, all four or none; then HAT, one of SDL's nine hat
// values (0 centred, 1 up, 2 right, 4 down, 8 left, or the sum of two neighbours: 3, 6, 12, 9).
// A # starts a comment. Pure and total, so that any bytes at all may be fed to it.
VirtualJoystickLine ParseVirtualJoystickLine(std::string_view line);

}  // namespace mm
