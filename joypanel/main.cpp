// velvix-joypanel: the Joystick Panel, which Velvix starts for "&Joystick Panel".
#include <QApplication>

#include "joypanel/joystick_panel.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("velvix-joypanel");
  JoystickPanel panel(mm::JoystickSettingsPath());
  panel.show();
  return application.exec();
}
