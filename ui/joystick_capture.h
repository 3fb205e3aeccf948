#pragma once

#include "core/converter_state.h"
#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"
#include "platform/win/window.h"

// What a Start with no joystick to capture prints on standard error.
inline constexpr const char* kNoJoystickLine =
    "velvix: no joystick found; plug in a joystick or gamepad, or start Velvix with "
    "VELVIX_VIRTUAL_JOYSTICK=PATH to use the virtual joystick (see man velvix)\n";

// The capture of joystick 1 by the main window, with the "St&art" and "Sto&p" items kept in step.
// A Start that finds no joystick, or a period outside the driver's limits, says so in one line on
// standard error; the window stays as it was. A Stop lets go of the latched buttons too
// (OnCaptureEnded), so no note stays on.
class JoystickCapture {
 public:
  JoystickCapture(ConverterState& state, JoystickSystem& joystick, MidiOutSystem& midi,
                  win::Window& window);

  // The window's handlers of "St&art" and "Sto&p": StartCapture and StopCapture.
  static win::ResponseTable<JoystickCapture> Responses();

  // Handlers of the Start and Stop commands; both set the message result to 1.
  void StartCapture(win::Message& message);
  void StopCapture(win::Message& message);
  // As the main window goes: releases the joystick if captured, touching nothing else.
  void ReleaseAtDestruction();

 private:
  void ShowCaptured(bool captured);
  void ReportRefusedPeriod();

  ConverterState& state_;
  JoystickSystem& joystick_;
  MidiOutSystem& midi_;
  win::Window& window_;
};
