/*
 * Turns a joystick message into the extra control it shows being touched, or into nothing. Axis
 * messages go through AxisSeen, which remembers a position for each axis between calls, while
 * button messages are decided from their change bits alone.
 */
#include "ui/control_touch.h"

#include <bit>
#include <cstdlib>

namespace {

using Kind = ExtraControlId::Kind;

constexpr std::size_t kMoreButtonBits = kExtraButtonCount - 2;  // E to P, then the hat

// The first of the buttons whose change bits are set in a MM_JOY1MOREBUTTONDOWN.
std::optional<ExtraControlId> MoreButton(std::uint16_t changed) {
  if (changed == 0) {
    return std::nullopt;
  }
  // The lowest set bit wins when several are set. Bit 0 is E, index 2 after C and D; bit 12 is the
  // hat's Up.
  const auto bit = static_cast<std::size_t>(std::countr_zero(changed));
  if (bit < kMoreButtonBits) {
    return ExtraControlId{Kind::Button, bit + 2};
  }
  return ExtraControlId{Kind::Hat, bit - kMoreButtonBits};
}

}  // namespace

std::optional<ExtraControlId> ControlTouch::Seen(std::uint16_t message, std::uint16_t wParam,
                                                 std::uint32_t lParam) {
  switch (message) {
    case MM_JOY1ZMOVE:
      return AxisSeen(0, lParam & 0xFFFF);
    case MM_JOY1RMOVE:
      return AxisSeen(1, lParam & 0xFFFF);
    case MM_JOY1UMOVE:
      return AxisSeen(2, lParam & 0xFFFF);
    case MM_JOY1VMOVE:
      return AxisSeen(3, lParam & 0xFFFF);
    case MM_JOY1BUTTONDOWN:
      if ((wParam & JOY_BUTTON3CHG) != 0) {
        return ExtraControlId{Kind::Button, 0};
      }
      if ((wParam & JOY_BUTTON4CHG) != 0) {
        return ExtraControlId{Kind::Button, 1};
      }
      return std::nullopt;
    case MM_JOY1MOREBUTTONDOWN:
      return MoreButton(wParam);
    default:
      return std::nullopt;
  }
}

std::optional<ExtraControlId> ControlTouch::AxisSeen(std::size_t axis, std::uint16_t position) {
  std::optional<std::uint16_t>& from = from_[axis];
  // From 32767, position 49151 is exactly 16384 away and no touch, but 49152 is one. The reference
  // stays put on small moves, so a slow push still adds up.
  if (from && std::abs(position - *from) <= kAxisTouch) {
    return std::nullopt;
  }
  const bool first = !from;
  from = position;
  return first ? std::nullopt : std::optional(ExtraControlId{Kind::Axis, axis});
}
