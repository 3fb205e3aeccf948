#pragma once

#include <string>

class QWidget;

namespace win {

class Window;

// A control object: the class library's side of one control of a window's template, found by
// its id when the window is set up.
class Control {
 public:
  Control(Window* parent, int id);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return id_; }
  bool IsBound() const { return widget_ != nullptr; }
  // Gives the control the keyboard focus, as a field that a check sends the user back to.
  void SetFocus();

  // A disabled control is grayed and takes no input; a dialog's OK does not validate it.
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  // A hidden control is not drawn and takes no input, as one without WS_VISIBLE.
  void ShowWindow(bool show);
  bool IsWindowVisible() const;

  // Ties the object to its control; called by the parent's set-up, and with nullptr when the
  // parent's window goes.
  virtual void Bind(QWidget* widget) { widget_ = widget; }

 protected:
  QWidget* Widget() const { return widget_; }

 private:
  friend struct WindowParts;
  friend class Window;
  Window* parent_;
  int id_;
  QWidget* widget_ = nullptr;
};

}  // namespace win
