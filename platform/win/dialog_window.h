#pragma once

#include <string>

#include "platform/win/dialog_template.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"

namespace win {

// A main window made from a dialog template: a modeless dialog with a window class of its own,
// its template's menu and controls, of fixed size. Not visible until shown.
class DialogWindow : public Window {
 public:
  explicit DialogWindow(const DialogTemplate& resource);
  ~DialogWindow() override;

  // Registers the window class unless one of its name exists, makes the window, its menu and
  // its controls, and runs the set-up step. False when the window could not be made.
  bool Create();
  void Show(int showState);

 protected:
  // The window class: its name, then its attributes, which overrides may change.
  virtual std::string GetClassName();
  virtual void GetWindowClass(WndClass& wndClass);

 private:
  const DialogTemplate& resource_;
};

}  // namespace win
