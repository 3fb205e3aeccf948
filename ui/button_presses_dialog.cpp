/*
 * Lets the user edit a button's four messages and its latch on working copies. EditButtonPresses
 * makes the copies, runs the dialog and writes them back only on OK; within the dialog each row
 * opens the single-message editor on its array element and is then redrawn. Cancelling therefore
 * also drops changes confirmed in that inner editor.
 */
#include "ui/button_presses_dialog.h"

#include <cstdio>

#include "ui/mapping_dialogs.h"
#include "ui/mapping_summary.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

// The dialog keeps a reference to messages, so the caller's array must outlive it.
ButtonPressesDialog::ButtonPressesDialog(win::Window* owner, ButtonPressesContents& contents,
                                         std::string prefix,
                                         std::array<ButtonMsg, kButtonMessageCount>& messages)
    : win::Dialog(owner, ButtonPressesTemplate()),
      name_(contents.Title),
      prefix_(std::move(prefix)),
      messages_(messages),
      title_(this, kControlTitle, sizeof contents.Title),
      list_(this, kPressesList),
      latch_(this, kPressesLatch) {
  Respond(*this, Responses());
  TransferCheck(latch_, contents.Latch);
  TransferText(title_, contents.Title);
}

win::ResponseTable<ButtonPressesDialog> ButtonPressesDialog::Responses() {
  static constexpr win::ResponseEntry<ButtonPressesDialog> table[] = {
      win::EvCommand(kPressesEdit, &ButtonPressesDialog::EditSelected),
      win::EvCommand(kPressesList, &ButtonPressesDialog::ListNotified),
  };
  return table;
}

void ButtonPressesDialog::SetupWindow() {
  win::Dialog::SetupWindow();
  for (std::size_t row = 0; row < messages_.size(); ++row) {
    // The row has to exist before ShowRow can replace its text.
    list_.AddString("");
    ShowRow(row);
  }
  list_.SetSelIndex(0);
}

void ButtonPressesDialog::EditSelected(win::Message&) {
  const int row = list_.GetSelIndex();
  if (row < 0) {
    return;
  }
  // "BUTMSG"'s title holds 9 characters: the name for the button's own message, else the
  // short form of its key.
  const std::string title = row == 0 ? name_ : prefix_ + " #" + std::to_string(row + 1);
  EditButtonMsg(this, messages_[static_cast<std::size_t>(row)], title);
  // Redrawn whether or not the editor was confirmed; an unchanged message gives the same text.
  ShowRow(static_cast<std::size_t>(row));
}

void ButtonPressesDialog::ListNotified(win::Message& message) {
  if (win::NotificationCode(message.LParam) == win::LBN_DBLCLK) {
    EditSelected(message);
  }
}

void ButtonPressesDialog::ShowRow(std::size_t row) {
  list_.SetString(static_cast<int>(row),
                  std::to_string(row + 1) + "\t" + MappingSummary(messages_[row]));
}

void EditButtonPresses(win::Window* owner, const std::string& name, const std::string& prefix,
                       ButtonMsg& own, ButtonKeys& keys) {
  ButtonPressesContents contents{};
  contents.Latch = keys.Toggle ? win::BF_CHECKED : win::BF_UNCHECKED;
  // A name longer than 31 characters is cut and still terminated.
  std::snprintf(contents.Title, sizeof contents.Title, "%s", name.c_str());
  // Row 0 is the button's own message and rows 1 to 3 are keys.More, an order the write-back below
  // relies on.
  std::array<ButtonMsg, kButtonMessageCount> messages = {own, keys.More[0], keys.More[1],
                                                         keys.More[2]};
  ButtonPressesDialog dialog(owner, contents, prefix, messages);
  if (dialog.Execute() != win::IDOK) {
    return;
  }
  own = messages[0];
  keys.More = {messages[1], messages[2], messages[3]};
  keys.Toggle = contents.Latch == win::BF_CHECKED;
}
