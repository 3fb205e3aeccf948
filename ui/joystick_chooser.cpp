/*
 * Names joysticks for a dialog's chooser and sets the chooser up, showing either it or the label,
 * never both.
 */
#include "ui/joystick_chooser.h"

std::string JoystickItemName(std::uint16_t joyId, const JOYCAPS& caps) {
  // Ids count from 0, so id 1 is "Joystick 2".
  return "Joystick " + std::to_string(joyId + 1) + " \u2013 " + caps.szPname;
}

void SetUpJoystickChooser(win::ComboBox& chooser, win::Control& label,
                          const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    chooser.AddString(name);
  }
  const bool several = names.size() > 1;
  chooser.ShowWindow(several);
  label.ShowWindow(!several);
  chooser.SetSelIndex(0);
}
