#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/axis_shape.h"

// The shapes of joystick 1's six axes, X and Y and then the further axes Z, R, U and V, and what
// each axis's slots sent last beyond its one last message (LastX, LastY, Extra.LastAxes): the
// fine half of slot 0's 14-bit pair and all of slot 1. Every shape starts at its default, so an
// axis sends exactly its described messages until the user shapes it.
inline constexpr std::size_t kShapedAxisCount = 6;
inline constexpr std::string_view kShapedAxisLetters = "XYZRUV";
inline constexpr std::size_t kFirstExtraShape = 2;  // Z's: the further axes follow X and Y

struct AxisShaping {
  std::array<AxisShape, kShapedAxisCount> Shapes{};
  // Per axis, in the order of Shapes: the fine message of slot 0's last pair (0 when it sent
  // one message), and what slot 1, the split's second half, sent last.
  std::array<std::uint32_t, kShapedAxisCount> LastFine{};
  std::array<AxisSend, kShapedAxisCount> LastSecond{};
};
