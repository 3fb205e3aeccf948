// velvix-joypanel: the Joystick Panel, which Velvix starts for "&Joystick Panel".
#include <QApplication>

#include "joypanel/joystick_panel.h"
#include "platform/win/command_line.h"
#include "platform/win/display.h"

int main(int argc, char** argv) {
  // Before anything of Qt's is opened, so that --help, --version and a wrong option need no
  // display, and no display means one line instead of Qt's abort.
  win::CommandLine commandLine(
      "velvix-joypanel", VELVIX_VERSION,
      "The Joystick Panel: which controllers are joysticks 1 to 4 for Velvix, and joystick "
      "1's calibration.",
      {});
  if (const std::optional<int> status = commandLine.Parse(argc, argv)) {
    return *status;
  }
  if (!win::DisplayOpens("velvix-joypanel", argc, argv)) {
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("velvix-joypanel");
  JoystickPanel panel(mm::JoystickSettingsPath());
  panel.show();
  return application.exec();
}
