/*
 * Implements the MessagePoster interface by passing each call on with its arguments unchanged and
 * returning the window system's answer.
 */
#pragma once

#include "devices/mm_system.h"
#include "platform/win/window.h"

// Hands the joystick driver's events to the window system's queues.
class WindowPoster : public MessagePoster {
 public:
  bool PostMessage(HWND window, std::uint16_t message, std::uint16_t wParam,
                   std::uint32_t lParam) override {
    // The "win::" is needed: a bare PostMessage would call this member again without end.
    return win::PostMessage(window, message, wParam, lParam);
  }
  bool PostReplacing(HWND window, std::uint16_t message, std::uint16_t wParam,
                     std::uint32_t lParam) override {
    return win::PostReplacing(window, message, wParam, lParam);
  }
};
