#pragma once

#include <array>

#include "core/converter_state.h"
#include "core/several_joysticks.h"
#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"
#include "platform/win/window.h"

// What a Start with no joystick to capture prints on standard error.
inline constexpr const char* kNoJoystickLine =
    "velvix: no joystick found; plug in a joystick or gamepad, or start Velvix with "
    "VELVIX_VIRTUAL_JOYSTICK=PATH to use the virtual joystick (see man velvix)\n";

// The capture of joysticks 1 to 4 by the main window, with the "St&art" and "Sto&p" items kept in
// step. A Start captures every joystick with the same period and threshold, joystick 1 first;
// joystick 1's capture decides what the window shows and says: a Start that finds no joystick 1,
// or a period outside the driver's limits, says so in one line on standard error and the window
// stays as it was. Joysticks 2 to 4 are captured whatever joystick 1's gave (the driver takes a
// capture of one without a device and starts it when one comes), and a failure of theirs is
// not said; a Start captures again those that failed. A Stop releases all four and lets go of every
// joystick's latched buttons too (OnEveryCaptureEnded), so no note stays on.
class JoystickCapture {
 public:
  JoystickCapture(ConverterState& state, FurtherJoysticks& further, JoystickSystem& joystick,
                  MidiOutSystem& midi, win::Window& window);

  // The window's handlers of "St&art" and "Sto&p": StartCapture and StopCapture.
  static win::ResponseTable<JoystickCapture> Responses();

  // Handlers of the Start and Stop commands; both set the message result to 1.
  void StartCapture(win::Message& message);
  void StopCapture(win::Message& message);
  // As the main window goes: releases the joysticks captured, touching nothing else.
  void ReleaseAtDestruction();

 private:
  void ShowCaptured(bool captured);
  void ReportRefusedPeriod();
  void CaptureFurther();
  void ReleaseFurther();

  ConverterState& state_;
  FurtherJoysticks& further_;
  // Which of joysticks 2 to 4 are captured, whatever joystick 1's capture gave.
  std::array<bool, kFurtherJoystickCount> furtherCaptured_{};
  JoystickSystem& joystick_;
  MidiOutSystem& midi_;
  win::Window& window_;
};
