#pragma once

// The window system's basic vocabulary: handles, messages and the style and flag bits of
// windows, controls, menus and message boxes.

#include <cstdint>

#include "platform/window_handle.h"

namespace win {

using ::HWND;                      // a window; 0 is none
using HMENU = std::uint32_t;       // a menu bar or popup; 0 is none
using HINSTANCE = std::uintptr_t;  // the running program

// One window message: its number, a 16-bit word parameter, a 32-bit long parameter, and the
// result the handler sets.
struct Message {
  std::uint16_t Number = 0;
  std::uint16_t WParam = 0;
  std::uint32_t LParam = 0;
  std::int32_t Result = 0;
};

// Message numbers the window system itself sends.
inline constexpr std::uint16_t WM_CLOSE = 0x0010;
inline constexpr std::uint16_t WM_COMMAND = 0x0111;  // WParam: command id; LParam 0 from a menu
// A popup of the window's menu is about to open: LParam its handle (an HMENU), WParam its
// position in the menu it belongs to. Handled at once, before the popup shows, so the handler
// may change its items.
inline constexpr std::uint16_t WM_INITMENUPOPUP = 0x0117;

// What a control tells its window in a WM_COMMAND: WParam its id, LParam its notification code in
// the high 16 bits and its id again in the low 16 (controls that notify have ids above 0). Only
// what the user does is told, never what the program sets.
inline constexpr std::uint16_t BN_CLICKED = 0;           // a button other than OK and Cancel: a
                                                         // push button, check box or radio button
inline constexpr std::uint16_t LBN_SELCHANGE = 1;        // the user chose another row of a list box
inline constexpr std::uint16_t LBN_DBLCLK = 2;           // a list box's row was double-clicked
inline constexpr std::uint16_t EN_CHANGE = 0x0300;       // the user changed an edit field's text
inline constexpr std::uint16_t TBN_POSCHANGED = 0x0400;  // the user moved a track bar
inline constexpr std::uint16_t CBN_SELCHANGE = 0x0500;   // the user chose another combo box item
constexpr std::uint32_t ControlNotification(int id, std::uint16_t code) {
  return static_cast<std::uint32_t>(code) << 16 | (static_cast<std::uint32_t>(id) & 0xFFFF);
}
constexpr std::uint16_t NotificationCode(std::uint32_t lParam) {
  return static_cast<std::uint16_t>(lParam >> 16);
}

// Window styles.
inline constexpr std::uint32_t WS_POPUP = 1u << 31;
inline constexpr std::uint32_t WS_CHILD = 1u << 30;
inline constexpr std::uint32_t WS_VISIBLE = 1u << 28;
inline constexpr std::uint32_t WS_DISABLED = 1u << 27;
inline constexpr std::uint32_t WS_CAPTION = 1u << 26;
inline constexpr std::uint32_t WS_BORDER = 1u << 25;
inline constexpr std::uint32_t WS_SYSMENU = 1u << 24;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 1u << 23;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 1u << 22;
inline constexpr std::uint32_t WS_THICKFRAME = 1u << 21;
inline constexpr std::uint32_t WS_GROUP = 1u << 20;    // a control starts a group
inline constexpr std::uint32_t WS_TABSTOP = 1u << 19;  // Tab stops at the control
inline constexpr std::uint32_t DS_MODALFRAME = 1u << 18;

// Control styles: the low 16 bits, read by the control's class.
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr std::uint32_t BS_GROUPBOX = 0x7;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
inline constexpr std::uint32_t BS_TYPEMASK = 0xF;
inline constexpr std::uint32_t SS_LEFT = 0x0;
inline constexpr std::uint32_t SS_CENTER = 0x1;
inline constexpr std::uint32_t SS_RIGHT = 0x2;
inline constexpr std::uint32_t SS_BLACKFRAME = 0x7;
inline constexpr std::uint32_t SS_TYPEMASK = 0xF;
inline constexpr std::uint32_t ES_LEFT = 0x0;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;
inline constexpr std::uint32_t LBS_NOTIFY = 0x1;  // a list box tells its window of its rows

// Menu flags.
inline constexpr std::uint16_t MF_STRING = 0x0000;
inline constexpr std::uint16_t MF_ENABLED = 0x0000;
inline constexpr std::uint16_t MF_UNCHECKED = 0x0000;
inline constexpr std::uint16_t MF_BYCOMMAND = 0x0000;
inline constexpr std::uint16_t MF_GRAYED = 0x0001;
inline constexpr std::uint16_t MF_DISABLED = 0x0002;
inline constexpr std::uint16_t MF_CHECKED = 0x0008;
inline constexpr std::uint16_t MF_POPUP = 0x0010;
inline constexpr std::uint16_t MF_BYPOSITION = 0x0400;
inline constexpr std::uint16_t MF_SEPARATOR = 0x0800;

// Message box styles and results.
inline constexpr std::uint16_t MB_OK = 0x0000;
inline constexpr std::uint16_t MB_ICONSTOP = 0x0010;
inline constexpr std::uint16_t MB_ICONQUESTION = 0x0020;
inline constexpr std::uint16_t MB_ICONEXCLAMATION = 0x0030;
inline constexpr std::uint16_t MB_ICONINFORMATION = 0x0040;
inline constexpr std::uint16_t MB_ICONMASK = 0x00F0;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Show states.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;

}  // namespace win
