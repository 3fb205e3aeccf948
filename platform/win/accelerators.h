#pragma once

// A window's accelerator table: keys that reach the window as a message while it is the active
// window, whichever of its controls has the focus, as its menu's commands reach it. A modal
// dialog over the window is the active window in its place, so the keys wait for it to end.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace win {

// An action whose keys the desktop decides (on most desktops Quit is Ctrl+Q), or none.
enum class StandardKey { None, Quit };

struct Accelerator {
  std::string Keys;                          // in the portable form, "Ctrl+Q"; or empty
  StandardKey Standard = StandardKey::None;  // the desktop's keys for this action, too
  std::uint16_t Message = WM_COMMAND;        // handled at once, with LParam 0
  std::uint16_t WParam = 0;                  // a command's id
};

// Gives the window these accelerators in place of those it had; false when there is no such
// window. A key that several of them name is the first one's.
bool SetAccelerators(HWND window, const std::vector<Accelerator>& accelerators);

}  // namespace win
