#pragma once

#include <vector>

#include "core/extra_controls.h"
#include "platform/mm/joystick_system.h"
#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "ui/control_touch.h"
#include "ui/dialog_capture.h"
#include "ui/extra_control_list.h"

// The dialog of "&More Controls...": the extra controls of joystick 1, one row each with a
// summary of its mapping. Touching a control on the joystick selects its row; "&Edit..." (or
// Enter, or a double-click on the row) opens the axis or button dialog on it, titled with its
// name. The mappings it is given change as those dialogs confirm; whoever runs it keeps them
// only when it ends with OK.
//
// It hears the joystick through Seen, from the main window's capture. When the joystick is free
// it captures it for itself while it runs (DialogCapture), so that a touch selects a row also
// before "St&art"; it sends nothing itself.
class MoreControlsDialog : public win::Dialog {
 public:
  MoreControlsDialog(win::Window* owner, std::vector<ExtraControlId> controls,
                     ExtraControls& mappings, DialogCapture::Settings capture);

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
  void ListNotified(win::Message& message);
  void ShowRow(std::size_t row);

  const std::vector<ExtraControlId> controls_;
  ExtraControls& mappings_;
  DialogCapture capture_;
  ControlTouch touch_;
  win::ListBox list_;
};
