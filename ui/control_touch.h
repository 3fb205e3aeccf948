#pragma once

#include <cstdint>
#include <optional>

#include "ui/axis_touch.h"
#include "ui/extra_control_list.h"

// Which of joystick 1's extra controls a joystick message shows being touched, so that the
// dialog of the extra controls finds the one the user presses: a button or a direction of the
// hat going down, or an axis moved by more than a quarter of its travel from where it was when
// first seen or last touched (AxisTouch). X, Y, A and B are never extra controls.
class ControlTouch {
 public:
  std::optional<ExtraControlId> Seen(std::uint16_t message, std::uint16_t wParam,
                                     std::uint32_t lParam);

 private:
  AxisTouch axes_;
};
