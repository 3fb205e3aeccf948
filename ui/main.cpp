// Velvix: a joystick or gamepad as a MIDI controller.
#include <cstdio>

#include "platform/mm/joystick/joystick_driver.h"
#include "platform/mm/midi/midi_out_driver.h"
#include "platform/mm/midi/midi_synth_device.h"
#include "platform/profile/ini_profile.h"
#include "platform/win/application.h"
#include "platform/win/ctl3d.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "settings/preset_files.h"
#include "ui/startup_choices.h"
#include "ui/velvix_app.h"

int main(int argc, char** argv) {
  // Before anything that takes time: the session's end is then never a kill that saves nothing.
  win::HoldEndSignals();
  // Before anything of Qt's is opened, so that --help and a wrong option need no display.
  StartupChoices choices;
  if (const std::optional<int> status = ReadStartupChoices(argc, argv, choices)) {
    return *status;
  }
  // The multimedia system of this machine: MIDI output on RtMidi, with the built-in synth on
  // FluidSynth, whose sound the program sets through the device itself.
  auto synthDevice = std::make_unique<mm::MidiSynthDevice>();
  mm::MidiSynthDevice& synth = *synthDevice;
  mm::MidiOutDriver midi(std::move(synthDevice));
  // A script that asks for an output the Out menu will not have ends here, before any window.
  if (const std::optional<int> status = CheckStartupOutput(choices, midi)) {
    return *status;
  }
  // And one that asks for a preset there is not.
  if (const std::optional<int> status = CheckStartupPreset(choices, PresetFiles())) {
    return *status;
  }
  // Qt aborts when it cannot reach a display: one line says why instead.
  if (!win::DisplayOpens("velvix", argc, argv)) {
    return 1;
  }
  const win::HINSTANCE instance = win::ProgramInstance();
  win::Ctl3dRegister(instance);
  win::Ctl3dAutoSubclass(instance);
  {
    // Joystick 1 on SDL2, whose events reach the window system's queues.
    mm::JoystickDriver joystick({.post = win::PostMessage,
                                 .postReplacing = win::PostReplacing,
                                 .notify = win::PostMessage});
    profile::IniProfile profile;
    VelvixApp app(argc, argv, midi, joystick, synth, profile, choices);
    app.Run();
    // The main window saved the settings as it went; they reach win.ini all at once here.
    if (!profile.Commit()) {
      std::fputs("velvix: the settings were not saved\n", stderr);
    }
  }
  win::Ctl3dUnregister(instance);
  return 0;
}
