#pragma once

#include <functional>
#include <string>

#include "platform/win/win_types.h"

namespace win {

// Shows a modal message box with an OK button and the icon of its style (MB_ICONSTOP,
// MB_ICONEXCLAMATION, ...), owned by owner or by no window (0); returns when the user has closed
// it, with IDOK. While the program ends on a signal (ModalLoopsEnded) nobody would: the box
// closes then, and a later one is written to standard error as "program: caption: text" and
// returns IDOK at once, without a hook seeing it.
int MessageBox(HWND owner, const std::string& text, const std::string& caption,
               std::uint16_t style);

// What a message box was asked to show; the hook sees it instead of the screen.
struct MessageBoxCall {
  HWND Owner = 0;
  bool OwnerExists = false;  // the owner was a window that still existed
  std::string Text;
  std::string Caption;
  std::uint16_t Style = 0;
};
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;

// Routes message boxes to hook (an empty hook: to the screen again); returns the previous hook.
// For tests only.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

}  // namespace win
