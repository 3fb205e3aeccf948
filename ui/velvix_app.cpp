#include "ui/velvix_app.h"

#include "ui/velvix_dlg.h"

VelvixApp::VelvixApp(int& argc, char** argv, MmSystem& mm, profile::Profile& profile)
    : win::Application("VelvixApp", argc, argv), mm_(mm), profile_(profile) {}

std::unique_ptr<win::DialogWindow> VelvixApp::InitMainWindow() {
  return std::make_unique<VelvixDlg>(mm_, profile_);
}
