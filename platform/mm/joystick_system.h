#pragma once

// The multimedia system's joysticks 1 to 4: their capabilities, and the capture of each by a
// window, to which the driver posts the joystick's events as window messages. mm::JoystickDriver
// (platform/mm/joystick/) is this machine's; tests give a recording fake.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/mm/mm_result.h"
#include "platform/window_handle.h"

inline constexpr MMRESULT JOYERR_BASE = 160;
inline constexpr MMRESULT JOYERR_PARMS = JOYERR_BASE + 5;
inline constexpr MMRESULT JOYERR_NOCANDO = JOYERR_BASE + 6;
inline constexpr MMRESULT JOYERR_UNPLUGGED = JOYERR_BASE + 7;

inline constexpr std::uint16_t JOYSTICKID1 = 0;
inline constexpr std::uint16_t JOYSTICKID2 = 1;
inline constexpr std::uint16_t JOYSTICKID3 = 2;
inline constexpr std::uint16_t JOYSTICKID4 = 3;
// How many joysticks there are: the ids run from JOYSTICKID1 to JOYSTICKID1 + JOY_MAXJOYSTICKS - 1.
inline constexpr std::uint16_t JOY_MAXJOYSTICKS = 4;

// Joystick events, delivered to the capturing window as posted messages.
inline constexpr std::uint16_t MM_JOY1MOVE = 0x3A0;        // lParam: X low 16 bits, Y high 16 bits
inline constexpr std::uint16_t MM_JOY1BUTTONDOWN = 0x3B5;  // wParam: change and state bits
inline constexpr std::uint16_t MM_JOY1BUTTONUP = 0x3B7;
inline constexpr std::uint16_t JOY_BUTTON1 = 0x0001;  // state bits: the button is down
inline constexpr std::uint16_t JOY_BUTTON2 = 0x0002;
inline constexpr std::uint16_t JOY_BUTTON3 = 0x0004;
inline constexpr std::uint16_t JOY_BUTTON4 = 0x0008;
inline constexpr std::uint16_t JOY_BUTTON1CHG = 0x0100;  // change bits: the button went down/up
inline constexpr std::uint16_t JOY_BUTTON2CHG = 0x0200;
inline constexpr std::uint16_t JOY_BUTTON3CHG = 0x0400;
inline constexpr std::uint16_t JOY_BUTTON4CHG = 0x0800;

// Beyond X, Y and the first four buttons, which keep the messages above bit for bit: the further
// axes, buttons and first hat of a gamepad, under the same capture, threshold, changed-only flag
// and period. A sample posts them before the messages above: the further moves, then
// MM_JOY1MOVE, then every button that went up, then every button that went down.
//
// Each further axis has a move message of its own, laid out as MM_JOY1MOVE with one position:
// lParam the position in the low 16 bits (0 to 65535), wParam the state bits JOY_BUTTON1 to
// JOY_BUTTON4. It is posted when that axis has moved by more than the threshold since its last,
// paced by the period on its own as MM_JOY1MOVE is; with the changed-only flag, not for where the
// axis stands when a capture starts (a capture starts with MM_JOY1MOVE), and without it once a
// period from the first sample on, as MM_JOY1MOVE. Held buttons and hat directions are let go
// (MM_JOY1MOREBUTTONUP) when the capture ends or the joystick is pulled out, as the first four.
inline constexpr std::uint16_t MM_JOY1ZMOVE = 0x3A2;  // the third axis
inline constexpr std::uint16_t MM_JOY1RMOVE = 0x3A4;  // the fourth
inline constexpr std::uint16_t MM_JOY1UMOVE = 0x3A6;  // the fifth
inline constexpr std::uint16_t MM_JOY1VMOVE = 0x3A8;  // the sixth
// Buttons 5 to 16 and the four directions of the hat, as sixteen more buttons: wParam the change
// bits (those that went down, or up), lParam the state bits of all sixteen (those that are down),
// bit n standing for the same control in both. A diagonal of the hat is two directions down.
inline constexpr std::uint16_t MM_JOY1MOREBUTTONDOWN = 0x3AA;
inline constexpr std::uint16_t MM_JOY1MOREBUTTONUP = 0x3AC;
inline constexpr std::uint16_t JOY_MOREBUTTONS = 0x0FFF;  // buttons 5 to 16: bit 0 is button 5
inline constexpr std::uint16_t JOY_HATUP = 0x1000;
inline constexpr std::uint16_t JOY_HATRIGHT = 0x2000;
inline constexpr std::uint16_t JOY_HATDOWN = 0x4000;
inline constexpr std::uint16_t JOY_HATLEFT = 0x8000;

// Joysticks 2 to 4 post the messages above laid out the same, each joystick's moved by a stride
// from joystick 1's: joystick 1 0x3A0 to 0x3B7, joystick 2 0x3C0 to 0x3D7, joystick 3 0x3E0 to
// 0x3F7, joystick 4 0x400 to 0x417.
inline constexpr std::uint16_t JOY_MESSAGESTRIDE = 0x20;

// Joystick 1's messages, each of which the other joysticks have at their stride.
inline constexpr std::uint16_t JOY1_MESSAGES[] = {
    MM_JOY1MOVE,           MM_JOY1ZMOVE,        MM_JOY1RMOVE,      MM_JOY1UMOVE,   MM_JOY1VMOVE,
    MM_JOY1MOREBUTTONDOWN, MM_JOY1MOREBUTTONUP, MM_JOY1BUTTONDOWN, MM_JOY1BUTTONUP};

// A captured joystick's device went, or came back: posted (MessagePoster::notify) to the
// capturing window after the
// releases of what it held (removal), or before anything the device sends again (arrival), once
// each time. wParam DBT_DEVICEREMOVECOMPLETE or DBT_DEVICEARRIVAL, lParam the joystick's id
// (JOYSTICKID1 to JOYSTICKID4). The same number for every joystick.
inline constexpr std::uint16_t WM_DEVICECHANGE = 0x0219;
inline constexpr std::uint16_t DBT_DEVICEARRIVAL = 0x8000;
inline constexpr std::uint16_t DBT_DEVICEREMOVECOMPLETE = 0x8004;

// The number of joystick joyId's message for one of joystick 1's (MM_JOY1MOVE ...
// MM_JOY1MOREBUTTONUP): joy1Message itself for JOYSTICKID1. joyId is JOYSTICKID1 to JOYSTICKID4.
constexpr std::uint16_t JoyMessage(std::uint16_t joyId, std::uint16_t joy1Message) {
  return static_cast<std::uint16_t>(joy1Message + joyId * JOY_MESSAGESTRIDE);
}

// A joystick message taken apart: whose it is, and which of joystick 1's it stands for.
struct JoyMessageParts {
  std::uint16_t joyId = JOYSTICKID1;
  std::uint16_t joy1Message = 0;
  bool operator==(const JoyMessageParts&) const = default;
};

// Whose message and which: nullopt for a number that is no joystick's message.
constexpr std::optional<JoyMessageParts> SplitJoyMessage(std::uint16_t message) {
  if (message < MM_JOY1MOVE) {
    return std::nullopt;
  }
  const auto joyId = static_cast<std::uint16_t>((message - MM_JOY1MOVE) / JOY_MESSAGESTRIDE);
  const auto joy1Message = static_cast<std::uint16_t>(message - joyId * JOY_MESSAGESTRIDE);
  for (const std::uint16_t known : JOY1_MESSAGES) {
    if (joyId < JOY_MAXJOYSTICKS && known == joy1Message) {
      return JoyMessageParts{.joyId = joyId, .joy1Message = joy1Message};
    }
  }
  return std::nullopt;
}

// The most a joystick reports: X, Y, Z, R, U and V; sixteen buttons; one hat.
inline constexpr std::uint16_t JOY_MAXAXES = 6;
inline constexpr std::uint16_t JOY_MAXBUTTONS = 16;

struct JOYCAPS {
  std::uint16_t wMid = 0;
  std::uint16_t wPid = 0;
  std::string szPname;  // the device's name, in full
  std::uint16_t wXmin = 0;
  std::uint16_t wXmax = 0;
  std::uint16_t wYmin = 0;
  std::uint16_t wYmax = 0;
  std::uint16_t wZmin = 0;
  std::uint16_t wZmax = 0;
  std::uint16_t wNumButtons = 0;  // the buttons reported: at most JOY_MAXBUTTONS
  std::uint16_t wPeriodMin = 0;   // shortest polling period the driver accepts, ms
  std::uint16_t wPeriodMax = 0;   // longest, ms
  std::uint16_t wNumAxes = 0;     // the axes reported, X and Y first: at most JOY_MAXAXES
  std::uint16_t wNumHats = 0;     // 1 when the hat's directions are reported, else 0
};

// How the driver hands its events to the capturing window: the window system's posting, which
// any thread may call. post appends a message to the window's queue; postReplacing first takes
// out a message of the same number that still waits for the window, so that a window that falls
// behind gets the newest position instead of a backlog. Both give false once the window no longer
// exists; neither may wait for the window's thread or call back into the driver.
struct MessagePoster {
  using Post = std::function<bool(HWND window, std::uint16_t message, std::uint16_t wParam,
                                  std::uint32_t lParam)>;
  Post post;
  Post postReplacing;
  // The device notices (WM_DEVICECHANGE), posted as post posts; without it none are posted.
  Post notify;
};

// Every call comes from the window's thread; the events come from the driver's own. Each
// joystick (JOYSTICKID1 to JOYSTICKID4) is captured, thresholded and released on its own.
class JoystickSystem {
 public:
  virtual ~JoystickSystem() = default;

  virtual MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) = 0;
  // The events go to window from now on, at most one move a period (ms) and, with changed, only
  // when the stick has moved by more than the threshold.
  virtual MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                 bool changed) = 0;
  virtual MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) = 0;
  virtual MMRESULT joyReleaseCapture(std::uint16_t joyId) = 0;
};
