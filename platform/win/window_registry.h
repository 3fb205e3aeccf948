#pragma once

#include <functional>

#include "platform/win/win_types.h"

namespace win {

class Window;

// Handles of the windows that exist. Handles are never reused, so a handle kept by another
// thread after its window is gone finds nothing.
HWND RegisterWindow(Window* window);
void UnregisterWindow(HWND handle);
Window* FindWindow(HWND handle);

// Runs action on the window while it cannot go away; false when it does not exist.
bool WithWindow(HWND handle, const std::function<void(Window&)>& action);

}  // namespace win
