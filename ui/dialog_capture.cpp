/*
 * Captures the joysticks of the settings for a dialog's window and remembers which captures
 * succeeded, so that End releases those and no others.
 */
#include "ui/dialog_capture.h"

void DialogCapture::Start(win::HWND window) {
  if (settings_.joystick == nullptr) {
    return;
  }
  for (const std::uint16_t joyId : settings_.joyIds) {
    if (settings_.joystick->joySetCapture(window, joyId, settings_.period, false) ==
        MMSYSERR_NOERROR) {
      captured_.push_back(joyId);
    }
    settings_.joystick->joySetThreshold(joyId, settings_.threshold);
  }
}

void DialogCapture::End() {
  for (const std::uint16_t joyId : captured_) {
    settings_.joystick->joyReleaseCapture(joyId);
  }
  // Emptied so that a second End releases nothing.
  captured_.clear();
}
