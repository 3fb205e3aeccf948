#pragma once

#include "devices/mm_system.h"
#include "platform/profile/profile.h"
#include "platform/win/application.h"

// The application object "VelvixApp": its main window is a VelvixDlg on the given multimedia
// system and profile.
class VelvixApp : public win::Application {
 public:
  VelvixApp(int& argc, char** argv, MmSystem& mm, profile::Profile& profile);

 protected:
  std::unique_ptr<win::DialogWindow> InitMainWindow() override;

 private:
  MmSystem& mm_;
  profile::Profile& profile_;
};
