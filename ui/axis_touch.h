#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/axis_shaping.h"

// Where each of joystick 1's six axes (0 X, 1 Y, then 2 Z to 5 V, as the shapes are held) was
// last seen in the joystick's move messages, and which one a message shows being touched: moved
// by more than a quarter of its travel from where it was when first seen or last touched (a
// stick's wobble, or the slight drift of a stick's other axis, does not count).
class AxisTouch {
 public:
  static constexpr int kTouch = 16384;

  // MM_JOY1MOVE (X and Y, X first) or MM_JOY1ZMOVE to MM_JOY1VMOVE; other messages are no move.
  std::optional<std::size_t> Seen(std::uint16_t message, std::uint32_t lParam);
  // Nothing until the axis was seen.
  std::optional<std::uint16_t> Position(std::size_t axis) const { return now_[axis]; }

 private:
  std::optional<std::size_t> AxisSeen(std::size_t axis, std::uint16_t position);

  std::array<std::optional<std::uint16_t>, kShapedAxisCount> from_;
  std::array<std::optional<std::uint16_t>, kShapedAxisCount> now_;
};
