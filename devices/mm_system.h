#pragma once

// The multimedia system as the program uses it: MIDI output devices and joystick 1. The program
// reaches the system only through MmSystem; platform/mm gives the real one, tests a recording fake.

#include <cstdint>
#include <string>

using MMRESULT = std::uint16_t;  // 0 is success
using HMIDIOUT = std::uint16_t;  // 0 is no output
using HWND = std::uint32_t;      // a window of the window system; 0 is none

// Results.
inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
inline constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;
inline constexpr MMRESULT MMSYSERR_NOMEM = 7;
inline constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
inline constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
inline constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT MIDIERR_BASE = 64;
inline constexpr MMRESULT MIDIERR_NOTREADY = MIDIERR_BASE + 3;
inline constexpr MMRESULT MIDIERR_NODEVICE = MIDIERR_BASE + 4;
inline constexpr MMRESULT JOYERR_BASE = 160;
inline constexpr MMRESULT JOYERR_PARMS = JOYERR_BASE + 5;
inline constexpr MMRESULT JOYERR_NOCANDO = JOYERR_BASE + 6;
inline constexpr MMRESULT JOYERR_UNPLUGGED = JOYERR_BASE + 7;

// Devices.
inline constexpr std::uint16_t JOYSTICKID1 = 0;
inline constexpr std::uint16_t MIDI_MAPPER = 0xFFFF;  // device id -1
inline constexpr std::uint32_t CALLBACK_NULL = 0;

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

// The most a joystick 1 reports: X, Y, Z, R, U and V; sixteen buttons; one hat.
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

struct MIDIOUTCAPS {
  std::uint16_t wMid = 0;
  std::uint16_t wPid = 0;
  std::uint16_t vDriverVersion = 0;
  std::string szPname;  // the device's name, in full
};

// What the joystick driver needs of the window system: posting from its own thread to the
// capturing window's thread. Both return false when the window no longer exists.
class MessagePoster {
 public:
  virtual ~MessagePoster() = default;
  virtual bool PostMessage(HWND window, std::uint16_t message, std::uint16_t wParam,
                           std::uint32_t lParam) = 0;
  // Takes the place of a message of the same number that still waits for the window, so a
  // window that falls behind gets the newest position instead of a backlog.
  virtual bool PostReplacing(HWND window, std::uint16_t message, std::uint16_t wParam,
                             std::uint32_t lParam) = 0;
};

// Every operation of the multimedia system, written once, as OPERATION(result, name, parameters):
// MmSystem declares them from this list, and each class that implements them all declares its
// overrides with VELVIX_MM_OVERRIDES, so that the list is never written out again.
//
// Joystick 1: joyGetDevCaps to joyReleaseCapture. MIDI output devices: ids 0 to
// midiOutGetNumDevs() - 1, and MIDI_MAPPER. midiOutGetErrorText gives 0 and the text of a result
// code, non-zero when there is no text for it.
#define VELVIX_MM_OPERATIONS(OPERATION)                                                \
  OPERATION(MMRESULT, joyGetDevCaps, (std::uint16_t joyId, JOYCAPS & caps))            \
  OPERATION(MMRESULT, joySetCapture,                                                   \
            (HWND window, std::uint16_t joyId, std::uint16_t period, bool changed))    \
  OPERATION(MMRESULT, joySetThreshold, (std::uint16_t joyId, std::uint16_t threshold)) \
  OPERATION(MMRESULT, joyReleaseCapture, (std::uint16_t joyId))                        \
  OPERATION(std::uint16_t, midiOutGetNumDevs, ())                                      \
  OPERATION(MMRESULT, midiOutGetDevCaps, (std::uint16_t deviceId, MIDIOUTCAPS & caps)) \
  OPERATION(MMRESULT, midiOutOpen,                                                     \
            (HMIDIOUT * midiOut, std::uint16_t deviceId, std::uintptr_t callback,      \
             std::uintptr_t instance, std::uint32_t flags))                            \
  OPERATION(MMRESULT, midiOutShortMsg, (HMIDIOUT midiOut, std::uint32_t message))      \
  OPERATION(MMRESULT, midiOutReset, (HMIDIOUT midiOut))                                \
  OPERATION(MMRESULT, midiOutClose, (HMIDIOUT midiOut))                                \
  OPERATION(MMRESULT, midiOutGetErrorText, (MMRESULT code, std::string & text))

#define VELVIX_MM_DECLARE_PURE(Result, Name, Parameters) virtual Result Name Parameters = 0;
#define VELVIX_MM_DECLARE_OVERRIDE(Result, Name, Parameters) Result Name Parameters override;

// In the body of a class that implements every operation, followed by a semicolon (which the
// static_assert takes, so that the line reads as a declaration).
#define VELVIX_MM_OVERRIDES                        \
  VELVIX_MM_OPERATIONS(VELVIX_MM_DECLARE_OVERRIDE) \
  static_assert(true)

class MmSystem {
 public:
  virtual ~MmSystem() = default;

  VELVIX_MM_OPERATIONS(VELVIX_MM_DECLARE_PURE)
};
