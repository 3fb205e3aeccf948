/*
 * Supplies the application's main window and, once it shows, posts the stored start-up choices to
 * its handle, when its menu can already be searched.
 */
#include "ui/velvix_app.h"

#include "ui/velvix_dlg.h"

VelvixApp::VelvixApp(int& argc, char** argv, MmSystem& mm, profile::Profile& profile,
                     StartupChoices choices)
    : win::Application("VelvixApp", argc, argv),
      mm_(mm),
      profile_(profile),
      choices_(std::move(choices)) {}

std::unique_ptr<win::DialogWindow> VelvixApp::InitMainWindow() {
  return std::make_unique<VelvixDlg>(mm_, profile_);
}

void VelvixApp::MainWindowShown() {
  PostStartupChoices(MainWindow()->Handle(), choices_);
}
