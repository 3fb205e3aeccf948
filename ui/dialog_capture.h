#pragma once

#include <cstdint>
#include <vector>

#include "platform/mm/joystick_system.h"
#include "platform/win/win_types.h"

// A dialog's own capture of the joysticks it shows (joystick 1, and the others connected) while
// the main window has none, so that what the user does on a joystick reaches the dialog also
// before "St&art". It captures with the period and
// threshold of "St&art", but every axis every period and not only changes, so that the dialog
// learns where each one rests; the dialog's window gets the messages and nothing is sent.
class DialogCapture {
 public:
  struct Settings {
    JoystickSystem* joystick =
        nullptr;  // null: the main window captures and hands on what it hears
    std::uint16_t period = 0;
    std::uint16_t threshold = 0;
    std::vector<std::uint16_t> joyIds = {JOYSTICKID1};  // in this order
  };

  explicit DialogCapture(Settings settings) : settings_(settings) {}
  DialogCapture(const DialogCapture&) = delete;
  DialogCapture& operator=(const DialogCapture&) = delete;

  // When the dialog's window is set up.
  void Start(win::HWND window);
  // When the dialog has ended: each joystick the dialog captured is let go.
  void End();

 private:
  const Settings settings_;
  std::vector<std::uint16_t> captured_;
};
