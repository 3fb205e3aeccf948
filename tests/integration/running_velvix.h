#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/mm/joystick/joystick_driver.h"
#include "platform/mm/midi/midi_out_driver.h"
#include "platform/mm/midi/midi_synth_device.h"
#include "platform/profile/ini_profile.h"
#include "platform/win/win_types.h"
#include "tests/fakes/call_log.h"
#include "tests/fakes/message_box_recorder.h"
#include "tests/fakes/recording_mm_system.h"
#include "ui/velvix_app.h"
#include "ui/velvix_dlg.h"

class QWidget;

// Velvix in this process as the program itself puts it together: the application object on the
// real multimedia system (RtMidi, SDL2) and the settings file that XDG_CONFIG_HOME leads to, with
// the joystick driver's events posted to the window system's queues. The test drives it as a user
// would, through the menus and the dialogs, and reads what a user reads: the strip, the check
// marks, the message boxes (which are recorded instead of shown, in the same record as every
// multimedia call, see RecordingMmSystem given the real system).
//
//   RunningVelvix velvix;
//   EXPECT_EQ(velvix.Run([&](RunningVelvix& v) { ASSERT_TRUE(v.Choose("St&art")); ... }), 0);
class RunningVelvix {
 public:
  RunningVelvix();
  RunningVelvix(const RunningVelvix&) = delete;
  RunningVelvix& operator=(const RunningVelvix&) = delete;

  // Runs the program. The body runs inside its message loop once the main window is shown; when
  // it returns (or fails) the main window is closed with its system menu's Close, as a user ends
  // the program. Returns what the application's run returns, which is the program's exit code.
  // In a test that has failed (or with VELVIX_TEST_SHOW_CALLS set) the record is printed.
  int Run(const std::function<void(RunningVelvix&)>& body);

  VelvixDlg& Dlg() const;
  win::HWND Window() const;
  QWidget* Widget() const;

  // Chooses the menu item with that text, on the bar or in one of its popups, as a click does,
  // and lets the program handle the command (a dialog it opens runs and ends meanwhile). False
  // when there is no such item or it is grayed.
  [[nodiscard]] bool Choose(const std::string& itemText);
  // Opens the bar's popup with that text and closes it again, as a look into it does: a popup
  // filled as it opens ("P&resets") then holds its items. False when there is no such popup.
  [[nodiscard]] bool OpenMenu(const std::string& popupText);
  bool IsEnabled(const std::string& itemText) const;
  bool IsChecked(const std::string& itemText) const;
  // The texts of the "&Out" popup's items, in order, the separator as "".
  std::vector<std::string> OutItems() const;

  // What the strip shows for each axis.
  std::string XShown() const;
  std::string YShown() const;

  // Lets the program run until condition holds; false when it has not within the timeout.
  [[nodiscard]] static bool WaitUntil(const std::function<bool()>& condition,
                                      int timeoutMs = 20000);
  // Until the strip shows these texts.
  [[nodiscard]] bool WaitUntilShown(const std::string& x, const std::string& y);

  // The record of multimedia calls and message boxes, in order.
  CallLog& Log() { return log_; }
  // The entries of the record that start with prefix, counted from entry from on.
  std::vector<std::string> LogSince(std::size_t from, const std::string& prefix = "") const;
  const std::vector<win::MessageBoxCall>& Boxes() const { return boxes_.Boxes; }

 private:
  std::uint16_t ItemId(const std::string& itemText) const;

  CallLog log_;
  MessageBoxRecorder boxes_{&log_};
  std::unique_ptr<mm::MidiSynthDevice> ownSynth_ = std::make_unique<mm::MidiSynthDevice>();
  mm::MidiSynthDevice& synth_ = *ownSynth_;  // the driver's, as in the program's main
  mm::MidiOutDriver midi_{std::move(ownSynth_)};
  mm::JoystickDriver joystick_;
  RecordingMmSystem mm_{&log_, {.midi = &midi_, .joystick = &joystick_, .synth = &synth_}};
  profile::IniProfile profile_;
  int argc_ = 1;
  char name_[7] = "velvix";
  char* argv_[2] = {name_, nullptr};
  VelvixApp app_{argc_, argv_, mm_, mm_, mm_, profile_};
};
