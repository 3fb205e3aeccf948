#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mm/joystick_system.h"
#include "platform/win/combo_box.h"
#include "platform/win/control.h"

// The joystick chooser of "&More Controls..." and "&Curves and Ranges...".

// A joystick as the choosers name it: "Joystick 2 – Gamepad".
std::string JoystickItemName(std::uint16_t joyId, const JOYCAPS& caps);

// Fills the chooser with the names, the first chosen. It is shown, in the place of the dialog's
// first line (label), only when there are several: with one joystick the dialog looks as it
// always did.
void SetUpJoystickChooser(win::ComboBox& chooser, win::Control& label,
                          const std::vector<std::string>& names);

// The same for a dialog's joysticks, each of which has its name.
template <typename Joystick>
void SetUpJoystickChooser(win::ComboBox& chooser, win::Control& label,
                          const std::vector<Joystick>& joysticks) {
  std::vector<std::string> names;
  for (const Joystick& joystick : joysticks) {
    names.push_back(joystick.name);
  }
  SetUpJoystickChooser(chooser, label, names);
}
