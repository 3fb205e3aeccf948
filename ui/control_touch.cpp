/*
 * Names the extra control that a joystick message shows being used, checking button messages first
 * and leaving the rest to the axis tracker. At most one control comes out of a message, so when
 * several buttons change at once the first one tested wins.
 */
#include "ui/control_touch.h"

#include <bit>

namespace {

using Kind = ExtraControlId::Kind;

// C and D are not counted: they arrive in MM_JOY1BUTTONDOWN as buttons 3 and 4.
constexpr std::size_t kMoreButtonBits = kExtraButtonCount - 2;  // E to P, then the hat

// The first of the buttons whose change bits are set in a MM_JOY1MOREBUTTONDOWN.
std::optional<ExtraControlId> MoreButton(std::uint16_t changed) {
  if (changed == 0) {
    return std::nullopt;
  }
  // The lowest set bit wins. Bit 0 gives button index 2 (E), and with twelve button bits, bit 12
  // gives hat direction 0.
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
    case MM_JOY1BUTTONDOWN:
      if ((wParam & JOY_BUTTON1CHG) != 0) {
        return ExtraControlId{Kind::MainButton, 0};
      }
      if ((wParam & JOY_BUTTON2CHG) != 0) {
        return ExtraControlId{Kind::MainButton, 1};
      }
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
      break;
  }
  const std::optional<std::size_t> axis = axes_.Seen(message, lParam);
  if (!axis || *axis < kFirstExtraShape) {
    return std::nullopt;  // X and Y are no extra controls
  }
  return ExtraControlId{Kind::Axis, *axis - kFirstExtraShape};
}
