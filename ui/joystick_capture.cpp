#include "ui/joystick_capture.h"

#include <cstdio>

#include "core/joystick_events.h"
#include "platform/win/menu.h"
#include "ui/resource_ids.h"

JoystickCapture::JoystickCapture(ConverterState& state, JoystickSystem& joystick,
                                 MidiOutSystem& midi, win::Window& window)
    : state_(state), joystick_(joystick), midi_(midi), window_(window) {}

win::ResponseTable<JoystickCapture> JoystickCapture::Responses() {
  static constexpr win::ResponseEntry<JoystickCapture> table[] = {
      win::EvCommand(kCommandStart, &JoystickCapture::StartCapture),
      win::EvCommand(kCommandStop, &JoystickCapture::StopCapture),
  };
  return table;
}

void JoystickCapture::StartCapture(win::Message& message) {
  if (!state_.Capturing) {
    const MMRESULT result =
        joystick_.joySetCapture(window_.Handle(), JOYSTICKID1, state_.Period, true);
    state_.Capturing = result == MMSYSERR_NOERROR;
    if (result == JOYERR_UNPLUGGED) {
      // The window stays as it was; the terminal says why and what to do.
      std::fputs(kNoJoystickLine, stderr);
    }
    // The threshold goes to the driver whatever the capture gave.
    joystick_.joySetThreshold(JOYSTICKID1, state_.Threshold);
    if (result == JOYERR_PARMS) {
      ReportRefusedPeriod();
    }
  }
  if (state_.Capturing) {
    ShowCaptured(true);
  }
  message.Result = 1;
}

void JoystickCapture::StopCapture(win::Message& message) {
  if (state_.Capturing) {
    joystick_.joyReleaseCapture(JOYSTICKID1);
    OnCaptureEnded(state_, midi_);
    ShowCaptured(false);
  }
  state_.Capturing = false;
  message.Result = 1;
}

void JoystickCapture::ReleaseAtDestruction() {
  if (state_.Capturing) {
    joystick_.joyReleaseCapture(JOYSTICKID1);
  }
}

// Only a period from win.ini can be outside the driver's limits (the Resolution dialog keeps to
// them): the window stays as it was, and the terminal says which period and which are taken.
void JoystickCapture::ReportRefusedPeriod() {
  JOYCAPS caps;
  const MMRESULT result = joystick_.joyGetDevCaps(JOYSTICKID1, caps);
  if (result == JOYERR_UNPLUGGED) {
    std::fputs(kNoJoystickLine, stderr);  // the driver looks at the period first
  } else if (result == MMSYSERR_NOERROR &&
             (state_.Period < caps.wPeriodMin || state_.Period > caps.wPeriodMax)) {
    std::fprintf(stderr,
                 "velvix: Period=%u is outside the joystick's polling periods, %u to %u ms, so "
                 "Start captures nothing; set one in Sett. > Resolution\n",
                 unsigned{state_.Period}, unsigned{caps.wPeriodMin}, unsigned{caps.wPeriodMax});
  }
}

void JoystickCapture::ShowCaptured(bool captured) {
  const win::HWND window = window_.Handle();
  const win::HMENU menu = win::GetMenu(window);
  win::EnableMenuItem(menu, kCommandStop,
                      win::MF_BYCOMMAND | (captured ? win::MF_ENABLED : win::MF_GRAYED));
  win::EnableMenuItem(menu, kCommandStart,
                      win::MF_BYCOMMAND | (captured ? win::MF_GRAYED : win::MF_ENABLED));
  win::SetMenu(window, menu);  // redraws the bar
}
