#include "ui/dialog_capture.h"

void DialogCapture::Start(win::HWND window) {
  if (settings_.joystick == nullptr) {
    return;
  }
  captured_ = settings_.joystick->joySetCapture(window, JOYSTICKID1, settings_.period, false) ==
              MMSYSERR_NOERROR;
  settings_.joystick->joySetThreshold(JOYSTICKID1, settings_.threshold);
}

void DialogCapture::End() {
  if (captured_) {
    settings_.joystick->joyReleaseCapture(JOYSTICKID1);
    captured_ = false;
  }
}
