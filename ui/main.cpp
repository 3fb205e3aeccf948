// Velvix: a joystick or gamepad as a MIDI controller.
#include <cstdio>

#include "platform/mm/platform_mm.h"
#include "platform/profile/ini_profile.h"
#include "platform/win/application.h"
#include "platform/win/ctl3d.h"
#include "platform/win/display.h"
#include "ui/startup_choices.h"
#include "ui/velvix_app.h"
#include "ui/window_poster.h"

namespace {

// Where Qt's platform would open: Qt aborts when it cannot reach a display, so one line says
// why instead.
bool DisplayOpens(int argc, char** argv) {
  if (const auto problem = win::DisplayProblem(argc, argv)) {
    std::fprintf(stderr, "velvix: cannot open a display: %s\n", problem->c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything that takes time: the session's end is then never a kill that saves nothing.
  win::HoldEndSignals();
  // Before anything of Qt's is opened, so that --help and a wrong option need no display.
  StartupChoices choices;
  if (const std::optional<int> status = ReadStartupChoices(argc, argv, choices)) {
    return *status;
  }
  if (!DisplayOpens(argc, argv)) {
    return 1;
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
    // The main window saved the settings as it went; they reach win.ini all at once here.
    if (!profile.Commit()) {
      std::fputs("velvix: the settings were not saved\n", stderr);
    }
  }
  win::Ctl3dUnregister(instance);
  return 0;
}
