#include "ui/joystick_capture.h"

#include <algorithm>
#include <cstdio>

#include "core/joystick_events.h"
#include "core/several_joysticks.h"
#include "platform/win/menu.h"
#include "ui/resource_ids.h"

JoystickCapture::JoystickCapture(ConverterState& state, FurtherJoysticks& further,
                                 JoystickSystem& joystick, MidiOutSystem& midi, win::Window& window)
    : state_(state), further_(further), joystick_(joystick), midi_(midi), window_(window) {}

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
  CaptureFurther();
  if (state_.Capturing) {
    ShowCaptured(true);
  }
  message.Result = 1;
}

void JoystickCapture::StopCapture(win::Message& message) {
  const bool captured =
      state_.Capturing ||
      std::find(furtherCaptured_.begin(), furtherCaptured_.end(), true) != furtherCaptured_.end();
  if (state_.Capturing) {
    joystick_.joyReleaseCapture(JOYSTICKID1);
    ShowCaptured(false);
  }
  ReleaseFurther();
  if (captured) {
    OnEveryCaptureEnded(state_, further_, midi_);
  }
  state_.Capturing = false;
  message.Result = 1;
}

void JoystickCapture::ReleaseAtDestruction() {
  if (state_.Capturing) {
    joystick_.joyReleaseCapture(JOYSTICKID1);
  }
  ReleaseFurther();
}

// Each on its own schedule, with joystick 1's period and threshold; one that fails is left, and
// the others go on.
void JoystickCapture::CaptureFurther() {
  for (std::size_t n = 0; n < kFurtherJoystickCount; ++n) {
    if (furtherCaptured_[n]) {
      continue;
    }
    const auto joyId = static_cast<std::uint16_t>(JOYSTICKID2 + n);
    furtherCaptured_[n] =
        joystick_.joySetCapture(window_.Handle(), joyId, state_.Period, true) == MMSYSERR_NOERROR;
    joystick_.joySetThreshold(joyId, state_.Threshold);
  }
}

void JoystickCapture::ReleaseFurther() {
  for (std::size_t n = 0; n < kFurtherJoystickCount; ++n) {
    if (furtherCaptured_[n]) {
      joystick_.joyReleaseCapture(static_cast<std::uint16_t>(JOYSTICKID2 + n));
      furtherCaptured_[n] = false;
    }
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
