#pragma once

#include <vector>

#include "core/mapping_set.h"
#include "platform/mm/joystick_system.h"
#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "ui/control_touch.h"
#include "ui/dialog_capture.h"
#include "ui/extra_control_list.h"

// The dialog of "&More Controls...": the extra controls of joystick 1, and A and B, one row each
// with a summary of its mapping (a button's with its further messages and latch). Touching a
// control on the joystick selects its row; "&Edit..." (or Enter, or a double-click on the row)
// opens the axis or button dialog on it, titled with its name; "&Messages..." opens a button's
// page of messages and its latch (ButtonPressesDialog), and is grayed on an axis's row. The
// mapping set it is given changes as those dialogs confirm; whoever runs it keeps it only when
// it ends with OK.
//
// It hears the joystick through Seen, from the main window's capture. When the joystick is free
// it captures it for itself while it runs (DialogCapture), so that a touch selects a row also
// before "St&art"; it sends nothing itself.
class MoreControlsDialog : public win::Dialog {
 public:
  MoreControlsDialog(win::Window* owner, std::vector<ExtraControlId> controls, MappingSet& mappings,
                     DialogCapture::Settings capture);

  // Runs the dialog (Execute), its own capture, if any, ended when it ends.
  int Run();
  // A message of joystick 1 as the main window received it.
  void Seen(const win::Message& message);

 protected:
  void SetupWindow() override;

 private:
  static win::ResponseTable<MoreControlsDialog> Responses();
  void EvTouch(win::Message& message);
  void EditSelected(win::Message& message);
  void EditMessages(win::Message& message);
  void ListNotified(win::Message& message);
  void Select(int row);
  void ShowRow(std::size_t row);

  const std::vector<ExtraControlId> controls_;
  MappingSet& mappings_;
  DialogCapture capture_;
  ControlTouch touch_;
  win::ListBox list_;
  win::Control messages_;
};
