#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/button_presses.h"
#include "core/mapping.h"
#include "platform/win/dialog.h"
#include "platform/win/list_box.h"

// The record of field contents of "BUTPRESS".
struct ButtonPressesContents {
  std::uint16_t Latch;  // check box 103
  char Title[32];       // title line 160: the button's name, never read back
};

// The dialog "BUTPRESS", a button's page in "&More Controls...": its four messages, a row each in
// number order ("1", "Note 60 on channel 1"), and its latch. "&Edit..." (or Enter, or a
// double-click on a row) opens the button dialog "BUTMSG" on the row's message, titled with the
// button's name for message 1 and "C #2" (its key's prefix and the number) for the others. The
// messages it is given change as those dialogs confirm; whoever runs it keeps them only when it
// ends with OK.
class ButtonPressesDialog : public win::Dialog {
 public:
  ButtonPressesDialog(win::Window* owner, ButtonPressesContents& contents, std::string prefix,
                      std::array<ButtonMsg, kButtonMessageCount>& messages);

 protected:
  void SetupWindow() override;

 private:
  static win::ResponseTable<ButtonPressesDialog> Responses();
  void EditSelected(win::Message& message);
  void ListNotified(win::Message& message);
  void ShowRow(std::size_t row);

  const std::string name_;
  const std::string prefix_;
  std::array<ButtonMsg, kButtonMessageCount>& messages_;
  win::Static title_;
  win::ListBox list_;
  win::CheckBox latch_;
};

// Runs "BUTPRESS" owned by owner on the button named name ("Button C", "Hat Left") whose keys
// start with prefix ("C", "HatL"): on OK its own mapping and its keys change in place.
void EditButtonPresses(win::Window* owner, const std::string& name, const std::string& prefix,
                       ButtonMsg& own, ButtonKeys& keys);
