/*
 * Lets the user edit an axis or button mapping by way of a record of field contents. ContentsOf
 * turns the mapping into texts and check states, the dialog's constructor ties each control to its
 * place in that record, and after IDOK ReadBack turns the record into the mapping again. The
 * mapping is not touched before that, so a dialog ended otherwise leaves it as it was. The record
 * has to live until the dialog is done with it, which is why the Edit functions declare it first.
 */
#include "ui/mapping_dialogs.h"

#include <cstdio>
#include <memory>

#include "ui/range_check.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

namespace {

// N comes from the array itself, so the text is cut to the field and ended with a null whatever
// its length.
template <std::size_t N>
void Format(char (&field)[N], int value) {
  std::snprintf(field, N, "%d", value);
}

template <std::size_t N>
void Copy(char (&field)[N], const std::string& text) {
  // The text goes through "%s", so a percent sign in a title is not taken for a format. A title
  // field of 10 keeps 9 characters.
  std::snprintf(field, N, "%s", text.c_str());
}

// A confirmed field: it has passed its check, so it reads.
std::int32_t Number(const char* text) {
  return ReadDecimal(text).value_or(0);
}

// An event that is not among EventCodes leaves all states 0, so the dialog opens with no kind
// checked. The states have seven places, so EventCodes must not grow past seven.
void CheckEvent(std::uint8_t event, std::uint16_t (&states)[7]) {
  for (std::size_t i = 0; i < EventCodes.size(); ++i) {
    states[i] = EventCodes[i] == event ? 1 : 0;
  }
}

// The event passed in is the result when no state is set, which lets an unlisted event survive an
// OK. The loop does not stop at a match: with states 1 and 4 set it returns EventCodes[4].
std::uint8_t CheckedEvent(const std::uint16_t (&states)[7], std::uint8_t event) {
  for (std::size_t i = 0; i < EventCodes.size(); ++i) {
    if (states[i] != 0) {
      event = EventCodes[i];
    }
  }
  return event;
}

void Check(win::Edit& edit, std::int32_t lowest, std::int32_t highest) {
  edit.SetValidator(std::make_unique<RangeCheck>(lowest, highest));
}

}  // namespace

MoveMsgContents ContentsOf(const MoveMsg& mapping, const std::string& title) {
  MoveMsgContents contents{};
  // Channels are stored from 0 and shown from 1: a stored 9 opens as "10", and ReadBack takes the
  // 1 off again.
  Format(contents.Channel, mapping.Channel + 1);
  Format(contents.Data1, mapping.Data1);
  contents.Reverse = mapping.Reverse != 0 ? 1 : 0;
  CheckEvent(mapping.Event, contents.Event);
  Copy(contents.Title, title);
  return contents;
}

ButtonMsgContents ContentsOf(const ButtonMsg& mapping, const std::string& title) {
  ButtonMsgContents contents{};
  Format(contents.Channel, mapping.Channel + 1);
  Format(contents.Data1, mapping.Data1);
  Format(contents.Down, mapping.Down);
  Format(contents.Up, mapping.Up);
  CheckEvent(mapping.Event, contents.Event);
  Copy(contents.Title, title);
  return contents;
}

void ReadBack(const MoveMsgContents& contents, MoveMsg& mapping) {
  mapping.Channel = static_cast<std::uint8_t>(Number(contents.Channel) - 1);
  mapping.Data1 = static_cast<std::uint8_t>(Number(contents.Data1));
  mapping.Reverse = contents.Reverse != 0 ? 1 : 0;
  mapping.Event = CheckedEvent(contents.Event, mapping.Event);
}

void ReadBack(const ButtonMsgContents& contents, ButtonMsg& mapping) {
  mapping.Channel = static_cast<std::uint8_t>(Number(contents.Channel) - 1);
  mapping.Data1 = static_cast<std::uint8_t>(Number(contents.Data1));
  mapping.Down = static_cast<std::int16_t>(Number(contents.Down));
  mapping.Up = static_cast<std::int16_t>(Number(contents.Up));
  mapping.Event = CheckedEvent(contents.Event, mapping.Event);
}

void EditMoveMsg(win::Window* owner, MoveMsg& mapping, const std::string& title) {
  MoveMsgContents contents = ContentsOf(mapping, title);
  MoveMsgDialog dialog(owner, contents);
  if (dialog.Execute() == win::IDOK) {
    ReadBack(contents, mapping);
  }
}

void EditButtonMsg(win::Window* owner, ButtonMsg& mapping, const std::string& title) {
  ButtonMsgContents contents = ContentsOf(mapping, title);
  ButtonMsgDialog dialog(owner, contents);
  if (dialog.Execute() == win::IDOK) {
    ReadBack(contents, mapping);
  }
}

// Button i has the id kControlFirstEvent + i and is tied to Event[i], which stands for
// EventCodes[i]; the three orders must stay the same.
EventButtons::EventButtons(win::Window* parent)
    : Buttons{{parent, kControlFirstEvent},     {parent, kControlFirstEvent + 1},
              {parent, kControlFirstEvent + 2}, {parent, kControlFirstEvent + 3},
              {parent, kControlFirstEvent + 4}, {parent, kControlFirstEvent + 5},
              {parent, kControlFirstEvent + 6}} {}

MoveMsgDialog::MoveMsgDialog(win::Window* owner, MoveMsgContents& contents)
    : win::Dialog(owner, MoveMessageTemplate()),
      channel_(this, kControlChannel, sizeof contents.Channel),
      data1_(this, kControlData1, sizeof contents.Data1),
      reverse_(this, kControlReverse),
      events_(this),
      title_(this, kControlTitle, sizeof contents.Title) {
  // With 1 to 16 accepted, the stored channel stays within 0 to 15.
  Check(channel_, 1, 16);
  Check(data1_, 0, 127);
  TransferText(channel_, contents.Channel);
  TransferText(data1_, contents.Data1);
  TransferCheck(reverse_, contents.Reverse);
  for (std::size_t i = 0; i < 7; ++i) {
    TransferCheck(events_.Buttons[i], contents.Event[i]);
  }
  TransferText(title_, contents.Title);
}

ButtonMsgDialog::ButtonMsgDialog(win::Window* owner, ButtonMsgContents& contents)
    : win::Dialog(owner, ButtonMessageTemplate()),
      channel_(this, kControlChannel, sizeof contents.Channel),
      data1_(this, kControlData1, sizeof contents.Data1),
      down_(this, kControlDown, sizeof contents.Down),
      up_(this, kControlUp, sizeof contents.Up),
      events_(this),
      title_(this, kControlTitle, sizeof contents.Title) {
  Check(channel_, 1, 16);
  Check(data1_, 0, 127);
  // These are the 16384 values of a signed 14-bit number. They fit the int16_t of the mapping, and
  // the longest text, "-8192", takes 6 of the field's 8 bytes with its null.
  Check(down_, -8192, 8191);
  Check(up_, -8192, 8191);
  TransferText(channel_, contents.Channel);
  TransferText(data1_, contents.Data1);
  TransferText(down_, contents.Down);
  TransferText(up_, contents.Up);
  for (std::size_t i = 0; i < 7; ++i) {
    TransferCheck(events_.Buttons[i], contents.Event[i]);
  }
  TransferText(title_, contents.Title);
}
