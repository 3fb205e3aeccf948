#pragma once

// The handle of a window, which the window system makes and the multimedia system posts the
// joystick's events to: the one handle the platform's facilities share.

#include <cstdint>

using HWND = std::uint32_t;  // 0 is no window
