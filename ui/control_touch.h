#pragma once

#include <cstdint>
#include <optional>

#include "ui/axis_touch.h"
#include "ui/extra_control_list.h"

// Which of the rows of "&More Controls..." a joystick message shows being touched, so that the
// dialog finds the control the user presses: a button (A and B among them) or a direction of
// the hat going down, or an extra axis moved by more than a quarter of its travel from where it
// was when first seen or last touched (AxisTouch). X and Y have no row.
class ControlTouch {
 public:
  std::optional<ExtraControlId> Seen(std::uint16_t message, std::uint16_t wParam,
                                     std::uint32_t lParam);

 private:
  AxisTouch axes_;
};
