/*
 * Lists the extra controls that a joystick's capabilities give it, and finds the name and mapping
 * of each. An index counts within its kind, so the same number picks both the letter or direction
 * name and the element of the mapping array.
 */
#include "ui/extra_control_list.h"

#include <algorithm>

namespace {

// How many of count come after the first two (X and Y, or A and B), at most limit.
std::size_t Beyond(std::uint16_t count, std::size_t limit) {
  // Six axes give 4. Without the test, a count of 1 would give -1, which becomes huge as
  // std::size_t and would yield the whole limit.
  return std::min<std::size_t>(count > 2 ? count - 2 : 0, limit);
}

}  // namespace

std::vector<ExtraControlId> ExtraControlsOf(const JOYCAPS& caps) {
  using Kind = ExtraControlId::Kind;
  std::vector<ExtraControlId> controls;
  for (std::size_t i = 0; i < Beyond(caps.wNumAxes, kExtraAxisCount); ++i) {
    controls.push_back({Kind::Axis, i});
  }
  for (std::size_t i = 0; i < Beyond(caps.wNumButtons, kExtraButtonCount); ++i) {
    controls.push_back({Kind::Button, i});
  }
  // The number of hats matters only as zero or not: two hats still give four directions.
  for (std::size_t i = 0; caps.wNumHats > 0 && i < kHatDirectionCount; ++i) {
    controls.push_back({Kind::Hat, i});
  }
  return controls;
}

std::string ControlName(const ExtraControlId& control) {
  switch (control.kind) {
    case ExtraControlId::Kind::Axis:
      return std::string(1, kExtraAxisLetters[control.index]) + " Axis";
    case ExtraControlId::Kind::Button:
      return "Button " + std::string(1, static_cast<char>(kFirstExtraButtonLetter + control.index));
    case ExtraControlId::Kind::Hat:
      break;
  }
  return "Hat " + std::string(kHatDirectionNames[control.index]);
}

MoveMsg& AxisMapping(ExtraControls& controls, const ExtraControlId& axis) {
  return controls.Axes[axis.index];
}

ButtonMsg& ButtonMapping(ExtraControls& controls, const ExtraControlId& button) {
  // Anything but a Hat is looked up among the buttons, so an Axis id must not be passed.
  return button.kind == ExtraControlId::Kind::Hat ? controls.Hat[button.index]
                                                  : controls.Buttons[button.index];
}
