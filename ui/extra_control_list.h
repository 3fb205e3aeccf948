#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/extra_controls.h"
#include "core/mapping_set.h"
#include "platform/mm/joystick_system.h"

// One of joystick 1's extra controls: an axis (0 Z to 3 V), a button (0 C to 13 P) or a
// direction of the hat (0 Up, 1 Right, 2 Down, 3 Left); or button A (0) or B (1), whose further
// messages "&More Controls..." has a row for.
struct ExtraControlId {
  enum class Kind { Axis, Button, Hat, MainButton };
  Kind kind = Kind::Axis;
  std::size_t index = 0;
  bool operator==(const ExtraControlId&) const = default;
};

// The extra controls a joystick with these capabilities has, in the order of ExtraControls:
// the axes beyond X and Y, the buttons beyond A and B (up to P), and the hat's four directions.
std::vector<ExtraControlId> ExtraControlsOf(const JOYCAPS& caps);

// The rows of "&More Controls...": the extra controls' axes, then A and B, then the extra
// buttons and the hat, as far as the joystick has them.
std::vector<ExtraControlId> MoreControlsRowsOf(const JOYCAPS& caps);

// Its name, as the dialogs title it: "Z Axis", "Button C", "Hat Up", "Button A".
std::string ControlName(const ExtraControlId& control);

// A button's place in the one numbering of the buttons (ButtonPresses): A, B, C to P, the hat.
std::size_t ButtonNumber(const ExtraControlId& button);

// Its mapping in a mapping set: a MoveMsg for an axis, else a ButtonMsg.
MoveMsg& AxisMapping(MappingSet& set, const ExtraControlId& axis);
ButtonMsg& ButtonMapping(MappingSet& set, const ExtraControlId& button);
