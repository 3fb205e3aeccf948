#include "ui/velvix_app.h"

#include "ui/velvix_dlg.h"

VelvixApp::VelvixApp(int& argc, char** argv, MidiOutSystem& midi, JoystickSystem& joystick,
                     profile::Profile& profile, StartupChoices choices)
    : win::Application("VelvixApp", argc, argv),
      midi_(midi),
      joystick_(joystick),
      profile_(profile),
      choices_(std::move(choices)) {}

std::unique_ptr<win::DialogWindow> VelvixApp::InitMainWindow() {
  return std::make_unique<VelvixDlg>(midi_, joystick_, profile_);
}

void VelvixApp::MainWindowShown() {
  PostStartupChoices(MainWindow()->Handle(), choices_);
}
