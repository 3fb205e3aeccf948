#pragma once

#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"
#include "platform/mm/synth_system.h"
#include "platform/profile/profile.h"
#include "platform/win/application.h"
#include "ui/startup_choices.h"

// The application object "VelvixApp": its main window is a VelvixDlg on the given MIDI output,
// joystick, built-in synth and profile, on which the command line's start-up choices are made once
// it shows.
class VelvixApp : public win::Application {
 public:
  VelvixApp(int& argc, char** argv, MidiOutSystem& midi, JoystickSystem& joystick,
            SynthSystem& synth, profile::Profile& profile, StartupChoices choices = {});

 protected:
  std::unique_ptr<win::DialogWindow> InitMainWindow() override;
  void MainWindowShown() override;

 private:
  MidiOutSystem& midi_;
  JoystickSystem& joystick_;
  SynthSystem& synth_;
  profile::Profile& profile_;
  StartupChoices choices_;
};
