// Velvix: a joystick or gamepad as a MIDI controller.
#include "platform/mm/platform_mm.h"
#include "platform/profile/ini_profile.h"
#include "platform/win/application.h"
#include "platform/win/ctl3d.h"
#include "ui/startup_choices.h"
#include "ui/velvix_app.h"
#include "ui/window_poster.h"

int main(int argc, char** argv) {
  // Before anything of Qt's is opened, so that --help and a wrong option need no display.
  StartupChoices choices;
  if (const std::optional<int> status = ReadStartupChoices(argc, argv, choices)) {
    return *status;
  }
  const win::HINSTANCE instance = win::ProgramInstance();
  win::Ctl3dRegister(instance);
  win::Ctl3dAutoSubclass(instance);
  {
    WindowPoster poster;
    mm::PlatformMm mm(poster);
    profile::IniProfile profile;
    VelvixApp app(argc, argv, mm, profile, choices);
    app.Run();
  }
  win::Ctl3dUnregister(instance);
  return 0;
}
