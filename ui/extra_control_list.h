#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/extra_controls.h"
#include "platform/mm/joystick_system.h"

// One of joystick 1's extra controls: an axis (0 Z to 3 V), a button (0 C to 13 P) or a
// direction of the hat (0 Up, 1 Right, 2 Down, 3 Left).
struct ExtraControlId {
  enum class Kind { Axis, Button, Hat };
  Kind kind = Kind::Axis;
  std::size_t index = 0;
  bool operator==(const ExtraControlId&) const = default;
};

// The extra controls a joystick with these capabilities has, in the order of ExtraControls:
// the axes beyond X and Y, the buttons beyond A and B (up to P), and the hat's four directions.
std::vector<ExtraControlId> ExtraControlsOf(const JOYCAPS& caps);

// Its name, as the dialogs title it: "Z Axis", "Button C", "Hat Up".
std::string ControlName(const ExtraControlId& control);

// Its mapping among the extra controls' mappings: a MoveMsg for an axis, else a ButtonMsg.
MoveMsg& AxisMapping(ExtraControls& controls, const ExtraControlId& axis);
ButtonMsg& ButtonMapping(ExtraControls& controls, const ExtraControlId& button);
