#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "platform/win/static_widget.h"
#include "platform/win/win_types.h"
#include "tests/fakes/message_box_recorder.h"
#include "tests/fakes/recording_mm_system.h"
#include "tests/fakes/recording_profile.h"
#include "tests/ui/dialog_driver.h"
#include "ui/velvix_dlg.h"

// The main window on fakes, shown, with the dialogs of its "&Sett." menu to drive.
class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    dlg = std::make_unique<VelvixDlg>(mm, mm, mm, profile);
    ASSERT_TRUE(dlg->Create());
    dlg->Show(win::SW_SHOWNORMAL);
  }

  // Chooses a menu command whose dialog steps drive; true when a dialog came up.
  bool Run(std::uint16_t command, std::function<void(DialogDriver&)> steps) {
    bool cameUp = false;
    const auto watch = DialogDriver::WhenUp([&](DialogDriver& driver) {
      cameUp = true;
      steps(driver);
      if (driver.IsOpen()) {
        driver.Dialog()->reject();  // a test that left it open ends it
      }
    });
    win::Message message{win::WM_COMMAND, command, 0, 0};
    dlg->HandleMessage(message);
    return cameUp;
  }

  // A command that opens no dialog.
  void Command(std::uint16_t command) {
    win::Message message{win::WM_COMMAND, command, 0, 0};
    dlg->HandleMessage(message);
  }

  static std::string Text(DialogDriver& d, int id) {
    if (auto* edit = d.Control<QLineEdit>(id)) {
      return edit->text().toStdString();
    }
    return dynamic_cast<win::StaticWidget*>(d.Control(id))->Text().toStdString();
  }
  static bool Checked(DialogDriver& d, int id) {
    return d.Control<QAbstractButton>(id)->isChecked();
  }
  // The ids of the checked kinds, 101 to 107.
  static std::vector<int> CheckedKinds(DialogDriver& d) {
    std::vector<int> checked;
    for (int id = 101; id <= 107; ++id) {
      if (Checked(d, id)) {
        checked.push_back(id);
      }
    }
    return checked;
  }
  static void SetText(DialogDriver& d, int id, const char* text) {
    d.Control<QLineEdit>(id)->setText(text);
  }

  CallLog log;
  RecordingMmSystem mm{&log};
  RecordingProfile profile{&log};
  MessageBoxRecorder boxes{&log};
  std::unique_ptr<VelvixDlg> dlg;
};
