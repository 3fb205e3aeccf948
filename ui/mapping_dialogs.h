#pragma once

#include <cstdint>
#include <string>

#include "core/mapping.h"
#include "platform/win/dialog.h"

// The records of field contents of the axis dialog "MOVMSG" and the button dialog "BUTMSG", in
// the order the controls are made and the number fields validated.
struct MoveMsgContents {
  char Channel[6];         // field 141, "%d" of Channel + 1
  char Data1[6];           // field 111
  std::uint16_t Reverse;   // check box 121
  std::uint16_t Event[7];  // radio buttons 101 to 107
  char Title[10];          // title line 160, never read back
};

struct ButtonMsgContents {
  char Channel[6];  // field 141
  char Data1[6];    // field 111
  char Down[8];     // field 121, "Dn"
  char Up[8];       // field 122, "Up"
  std::uint16_t Event[7];
  char Title[10];
};

// The contents a mapping opens with, and what an OK writes back into it: Channel, Data1, then
// Reverse (or Down and Up), then Event, the highest checked kind winning and none keeping Event.
MoveMsgContents ContentsOf(const MoveMsg& mapping, const std::string& title);
ButtonMsgContents ContentsOf(const ButtonMsg& mapping, const std::string& title);
void ReadBack(const MoveMsgContents& contents, MoveMsg& mapping);
void ReadBack(const ButtonMsgContents& contents, ButtonMsg& mapping);

// Runs "MOVMSG" or "BUTMSG" owned by owner on the mapping, titled title, and changes the mapping
// in place when the user confirms with OK.
void EditMoveMsg(win::Window* owner, MoveMsg& mapping, const std::string& title);
void EditButtonMsg(win::Window* owner, ButtonMsg& mapping, const std::string& title);

// The seven radio buttons of the event kinds, 101 to 107, as both dialogs have them.
struct EventButtons {
  explicit EventButtons(win::Window* parent);
  win::RadioButton Buttons[7];
};

// The dialog "MOVMSG" on a record of its contents.
class MoveMsgDialog : public win::Dialog {
 public:
  MoveMsgDialog(win::Window* owner, MoveMsgContents& contents);

 private:
  win::Edit channel_;
  win::Edit data1_;
  win::CheckBox reverse_;
  EventButtons events_;
  win::Static title_;
};

// The dialog "BUTMSG" on a record of its contents.
class ButtonMsgDialog : public win::Dialog {
 public:
  ButtonMsgDialog(win::Window* owner, ButtonMsgContents& contents);

 private:
  win::Edit channel_;
  win::Edit data1_;
  win::Edit down_;
  win::Edit up_;
  EventButtons events_;
  win::Static title_;
};
