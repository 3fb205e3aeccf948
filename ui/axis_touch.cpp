/*
 * Turns joystick move messages into the axis being touched: Seen picks the axis and its position
 * out of the message, and AxisSeen compares that with the axis's reference point.
 */
#include "ui/axis_touch.h"

#include <cstdlib>

#include "platform/mm/joystick_system.h"

std::optional<std::size_t> AxisTouch::Seen(std::uint16_t message, std::uint32_t lParam) {
  const std::uint16_t position = lParam & 0xFFFF;
  switch (message) {
    case MM_JOY1MOVE: {
      // Both calls run before the choice, so Y's position is recorded even when X is the axis
      // reported.
      const auto x = AxisSeen(0, position);
      const auto y = AxisSeen(1, static_cast<std::uint16_t>(lParam >> 16));
      return x ? x : y;
    }
    case MM_JOY1ZMOVE:
      return AxisSeen(kFirstExtraShape, position);
    case MM_JOY1RMOVE:
      return AxisSeen(kFirstExtraShape + 1, position);
    case MM_JOY1UMOVE:
      return AxisSeen(kFirstExtraShape + 2, position);
    case MM_JOY1VMOVE:
      return AxisSeen(kFirstExtraShape + 3, position);
    default:
      return std::nullopt;
  }
}

std::optional<std::size_t> AxisTouch::AxisSeen(std::size_t axis, std::uint16_t position) {
  now_[axis] = position;
  std::optional<std::uint16_t>& from = from_[axis];
  // The reference stays put on a small move, so slow travel adds up: from 32768, 49152 is no touch
  // yet, 49153 is.
  if (from && std::abs(position - *from) <= kTouch) {
    return std::nullopt;
  }
  const bool first = !from;
  from = position;
  return first ? std::nullopt : std::optional(axis);
}
