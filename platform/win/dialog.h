#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/button_controls.h"
#include "platform/win/dialog_template.h"
#include "platform/win/edit_control.h"
#include "platform/win/static_control.h"
#include "platform/win/window.h"

namespace win {

inline constexpr int IDC_OK = 1;      // control id of the OK button
inline constexpr int IDC_CANCEL = 2;  // control id of the Cancel button

// A modal dialog made from a template, owned by a window, with a record of field contents: the
// record is shown by the controls when the dialog is set up and filled from them when the dialog
// closes with OK, which it does only when every enabled edit field validates. Cancel, Esc and the
// window's Close end it without touching the record. What the user does to the other controls
// (CreateControls: a click, a row chosen, a text edited, a track bar moved) sends the dialog a
// WM_COMMAND (ControlNotification), handled at once.
class Dialog : public Window {
 public:
  Dialog(Window* owner, const DialogTemplate& resource);
  ~Dialog() override;

  // Runs the dialog until it ends: IDOK, IDCANCEL, or -1 when it could not be made.
  int Execute();

 protected:
  // Binds a field of the record to a control, in the record's order.
  template <std::size_t N>
  void TransferText(Edit& edit, char (&field)[N]) {
    AddTransfer([&edit, &field] { edit.SetText(field); },
                [&edit, &field] { CopyText(edit.GetText(), field, N); });
  }
  template <std::size_t N>
  void TransferText(Static& text, const char (&field)[N]) {  // shown, never read back
    AddTransfer([&text, &field] { text.SetText(std::string(field, ::strnlen(field, N))); }, [] {});
  }
  void TransferCheck(CheckBox& box, std::uint16_t& state) {
    AddTransfer([&box, &state] { box.SetCheck(state); },
                [&box, &state] { state = box.GetCheck(); });
  }

  // OK: whether the dialog may close. Validates the enabled edit fields in the order they were
  // made; the first that fails reports and takes the focus, and the dialog stays open.
  virtual bool CanClose();
  void SetupWindow() override;

 private:
  friend class DialogWidget;
  void AddTransfer(std::function<void()> toControls, std::function<void()> fromControls);
  static void CopyText(const std::string& text, char* field, std::size_t size);
  void Ok();
  void CheckFocusLeaving(QWidget* old, QWidget* now);

  struct Transfer {
    std::function<void()> toControls;
    std::function<void()> fromControls;
  };
  Window* owner_;
  const DialogTemplate& resource_;
  std::vector<Transfer> transfers_;
  bool puttingFocusBack_ = false;
};

}  // namespace win
