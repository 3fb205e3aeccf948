/*
 * Creates the main window and applies the start-up choices in two steps: the preset is handed over
 * before the window is returned for showing, while the output and Start wait until it shows.
 */
#include "ui/velvix_app.h"

#include "ui/velvix_dlg.h"

VelvixApp::VelvixApp(int& argc, char** argv, MidiOutSystem& midi, JoystickSystem& joystick,
                     SynthSystem& synth, profile::Profile& profile, StartupChoices choices)
    : win::Application("VelvixApp", argc, argv),
      midi_(midi),
      joystick_(joystick),
      synth_(synth),
      profile_(profile),
      choices_(std::move(choices)) {}

std::unique_ptr<win::DialogWindow> VelvixApp::InitMainWindow() {
  auto dlg = std::make_unique<VelvixDlg>(midi_, joystick_, synth_, profile_);
  if (choices_.Preset) {
    dlg->StartWithPreset(*choices_.Preset);
  }
  return dlg;
}

void VelvixApp::MainWindowShown() {
  PostStartupChoices(MainWindow()->Handle(), choices_);
}
