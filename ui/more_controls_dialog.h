#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/mapping_set.h"
#include "platform/mm/joystick_system.h"
#include "platform/win/combo_box.h"
#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "ui/control_touch.h"
#include "ui/dialog_capture.h"
#include "ui/extra_control_list.h"

// One joystick's part of "&More Controls...": its item in the chooser ("Joystick 2 – Gamepad"),
// its rows and its mapping set, which the dialog edits in place.
struct JoystickRows {
  std::uint16_t joyId = JOYSTICKID1;
  std::string name;
  std::vector<ExtraControlId> controls;
  MappingSet mappings;
};

// The dialog of "&More Controls...": the extra controls of a joystick, and A and B, one row each
// with a summary of its mapping (a button's with its further messages and latch). Touching a
// control on the joystick selects its row; "&Edit..." (or Enter, or a double-click on the row)
// opens the axis or button dialog on it, titled with its name; "&Messages..." opens a button's
// page of messages and its latch (ButtonPressesDialog), and is grayed on an axis's row. The
// mapping sets it is given change as those dialogs confirm; whoever runs it keeps them only when
// it ends with OK.
//
// With several joysticks connected, a chooser in the place of the line above the rows names each
// ("Joystick 1 – ..." to "Joystick 4 – ..."), and the rows are the chosen joystick's; touching a
// control of any of them chooses that joystick and selects the control's row. With one, the
// dialog is as it always was, for joystick 1.
//
// It hears the joystick through Seen, from the main window's capture. When the joystick is free
// it captures it for itself while it runs (DialogCapture), so that a touch selects a row also
// before "St&art"; it sends nothing itself.
class MoreControlsDialog : public win::Dialog {
 public:
  MoreControlsDialog(win::Window* owner, std::vector<JoystickRows>& joysticks,
                     DialogCapture::Settings capture);

  // Runs the dialog (Execute), its own capture, if any, ended when it ends.
  int Run();
  // A message of any joystick as the main window received it.
  void Seen(const win::Message& message);
  // The joystick whose rows are shown: its place in the list given.
  std::size_t Shown() const { return shown_; }

 protected:
  void SetupWindow() override;

 private:
  static win::ResponseTable<MoreControlsDialog> Responses();
  void EvTouch(win::Message& message);
  void EditSelected(win::Message& message);
  void EditMessages(win::Message& message);
  void ListNotified(win::Message& message);
  void JoystickChosen(win::Message& message);
  // Shows the rows of the joystick at this place of the list.
  void ShowJoystick(std::size_t place);
  const std::vector<ExtraControlId>& Controls() const { return joysticks_[shown_].controls; }
  MappingSet& Mappings() { return joysticks_[shown_].mappings; }
  void Select(int row);
  void ShowRow(std::size_t row);

  std::vector<JoystickRows>& joysticks_;
  std::size_t shown_ = 0;
  DialogCapture capture_;
  std::array<ControlTouch, JOY_MAXJOYSTICKS> touches_;  // each joystick's own
  win::ListBox list_;
  win::Control messages_;
  win::Control label_;
  win::ComboBox chooser_;
};
