/*
 * Turns a joystick's capabilities into the ordered rows of controls the dialogs show, and a row
 * back into its name, its button number and its mapping. A control is a kind with an index counted
 * from 0 within that kind, and the functions pass that pair around instead of a pointer to a
 * mapping.
 */
#include "ui/extra_control_list.h"

#include <algorithm>

namespace {

// How many of count come after the first two (X and Y, or A and B), at most limit.
std::size_t Beyond(std::uint16_t count, std::size_t limit) {
  // Without the test a count of 1 would give -1, which as a size_t is huge and would come out as
  // limit. A count of 6 gives 4, or limit if that is lower.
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
  // A joystick with several hats still gets one set of directions.
  for (std::size_t i = 0; caps.wNumHats > 0 && i < kHatDirectionCount; ++i) {
    controls.push_back({Kind::Hat, i});
  }
  return controls;
}

std::vector<ExtraControlId> MoreControlsRowsOf(const JOYCAPS& caps) {
  std::vector<ExtraControlId> rows = ExtraControlsOf(caps);
  // A and B go before the first row that is no axis, or at the end if all are axes. With 3 axes, 4
  // buttons and no hat the rows are Z, A, B, C, D.
  const auto firstButton = std::find_if(
      rows.begin(), rows.end(),
      [](const ExtraControlId& control) { return control.kind != ExtraControlId::Kind::Axis; });
  const std::size_t mainButtons = std::min<std::size_t>(caps.wNumButtons, 2);
  std::vector<ExtraControlId> main;
  for (std::size_t i = 0; i < mainButtons; ++i) {
    main.push_back({ExtraControlId::Kind::MainButton, i});
  }
  rows.insert(firstButton, main.begin(), main.end());
  return rows;
}

std::string ControlName(const ExtraControlId& control) {
  switch (control.kind) {
    case ExtraControlId::Kind::MainButton:
      return "Button " + std::string(1, static_cast<char>('A' + control.index));
    case ExtraControlId::Kind::Axis:
      return std::string(1, kExtraAxisLetters[control.index]) + " Axis";
    case ExtraControlId::Kind::Button:
      return "Button " + std::string(1, static_cast<char>(kFirstExtraButtonLetter + control.index));
    case ExtraControlId::Kind::Hat:
      break;
  }
  return "Hat " + std::string(kHatDirectionNames[control.index]);
}

std::size_t ButtonNumber(const ExtraControlId& button) {
  switch (button.kind) {
    case ExtraControlId::Kind::MainButton:
      return button.index;
    case ExtraControlId::Kind::Hat:
      return kFirstHatButton + button.index;
    case ExtraControlId::Kind::Axis:
    case ExtraControlId::Kind::Button:
      break;
  }
  // C has index 0 among the extra buttons and number 2, after A and B.
  return 2 + button.index;
}

// The kind is not looked at, so the caller must pass an axis: a button's index would pick some
// axis's mapping or run past them.
MoveMsg& AxisMapping(MappingSet& set, const ExtraControlId& axis) {
  return set.Axes[axis.index];
}

ButtonMsg& ButtonMapping(MappingSet& set, const ExtraControlId& button) {
  return ButtonMappingOf(set, ButtonNumber(button));
}
