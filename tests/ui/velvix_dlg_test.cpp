/*
 * Drives the main window through its messages and menu actions and checks what it opens, sends,
 * shows and saves. The multimedia, profile and message box fakes write to one shared log, so a
 * test can check the order of calls across them. Settings go into the profile before Create, and
 * where the calls of set-up would get in the way a test clears the log first. Further joysticks
 * get their own fixture, which maps them, creates the window and opens an output before the test
 * body runs.
 */
#include "ui/velvix_dlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <thread>

#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "platform/win/static_widget.h"
#include "tests/fakes/message_box_recorder.h"
#include "tests/fakes/recording_mm_system.h"
#include "tests/fakes/recording_profile.h"
#include "tests/qt/qt_wait.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MainWindowTest : public testing::Test {
 protected:
  // The dialog takes the one fake as three of its interfaces. Settings must be in the profile by
  // now to take effect, and a failed ASSERT here leaves only this helper, not the test that called
  // it.
  void Create() {
    dlg = std::make_unique<VelvixDlg>(mm, mm, mm, profile);
    ASSERT_TRUE(dlg->Create());
  }

  std::string Text(int id) const {
    return dynamic_cast<win::StaticWidget*>(win::ControlWidget(dlg->Handle(), id))
        ->Text()
        .toStdString();
  }
  QAction* Item(std::uint16_t id) const {
    return win::MenuItemAction(win::GetMenu(dlg->Handle()), id);
  }
  std::vector<std::uint16_t> CheckedOutItems() const {
    std::vector<std::uint16_t> checked;
    // The upper bound is inclusive: with one device OutMax is 2, so 201 (none), 202 and 203 are
    // looked at.
    for (std::uint16_t id = 201; id <= 201 + dlg->OutMax; ++id) {
      if (Item(id)->isChecked()) {
        checked.push_back(id);
      }
    }
    return checked;
  }
  // A command as the menu delivers it.
  void Command(std::uint16_t id) {
    win::Message message{win::WM_COMMAND, id, 0, 0};
    dlg->HandleMessage(message);
  }

  // The log comes first because the fakes keep its address, and the dialog last because members
  // are destroyed in reverse order: its destructor still closes the output and saves the settings
  // through the fakes.
  CallLog log;
  RecordingMmSystem mm{&log};
  RecordingProfile profile{&log};
  MessageBoxRecorder boxes{&log};
  std::unique_ptr<VelvixDlg> dlg;
};

TEST_F(MainWindowTest, SetsUpFromTheSettingsWithNothingOpenOrCaptured) {
  mm.DeviceNames = {"synth"};
  profile.Set("Sondrik", "Xmsg", "0x90");
  profile.Set("Sondrik", "Period", "7");
  Create();
  const auto calls = log.Entries();
  // Twenty settings reads come first, then the device count and the capabilities of the mapper,
  // whose id -1 shows as 65535 in 16 bits, and of device 0.
  ASSERT_EQ(calls.size(), 20u + 3u);
  EXPECT_EQ(calls[0], "GetProfileInt(Sondrik, Resolution, 0)");
  EXPECT_EQ(calls[19], "GetProfileInt(Sondrik, Bdown, 127)");
  EXPECT_THAT(
      std::vector<std::string>(calls.begin() + 20, calls.end()),
      ElementsAre("midiOutGetNumDevs()", "midiOutGetDevCaps(65535)", "midiOutGetDevCaps(0)"));
  EXPECT_EQ(dlg->XMove.Event, 0x90);
  EXPECT_EQ(dlg->Period, 7);
  EXPECT_EQ(dlg->OutMax, 2);
  EXPECT_EQ(dlg->OutIndex, 0);
  EXPECT_EQ(dlg->MidiOut, 0);
  EXPECT_FALSE(dlg->Capturing);
  EXPECT_EQ(Text(101), "X");
  EXPECT_EQ(Text(102), "Y");
  EXPECT_THAT(CheckedOutItems(), ElementsAre(201));
  EXPECT_TRUE(Item(300)->isEnabled());
  EXPECT_FALSE(Item(400)->isEnabled());
  EXPECT_FALSE(win::WindowWidget(dlg->Handle())->isVisible());
  EXPECT_EQ(win::WindowWidget(dlg->Handle())->windowTitle(), "Velvix");
}

TEST_F(MainWindowTest, RoutesOutCommandsFirstAndOnlyFromTheMenu) {
  mm.DeviceNames = {"synth"};
  Create();
  log.Clear();
  // A nonzero LParam marks the command as coming from a control, so id 203 must open nothing here
  // although the same id from the menu does below.
  win::Message fromControl{win::WM_COMMAND, 203, 0x00050001, 0};
  dlg->HandleMessage(fromControl);
  EXPECT_THAT(log.Entries(), IsEmpty());
  Command(203);
  EXPECT_THAT(log.Entries(), ElementsAre("midiOutOpen(0, 0, 0, 0)"));
  EXPECT_THAT(CheckedOutItems(), ElementsAre(203));
  Command(300);
  EXPECT_TRUE(dlg->Capturing);
  Command(400);
  EXPECT_FALSE(dlg->Capturing);
}

TEST_F(MainWindowTest, MenuItemsReachTheirHandlers) {
  Create();
  Item(202)->trigger();
  Item(300)->trigger();
  // Triggering an action need not have delivered its command by the time it returns, so the event
  // loop runs until the capture shows.
  ASSERT_TRUE(ProcessEventsUntil([&] { return dlg->Capturing; }));
  EXPECT_NE(dlg->MidiOut, 0);
  EXPECT_FALSE(Item(300)->isEnabled());
  EXPECT_TRUE(Item(400)->isEnabled());
}

TEST_F(MainWindowTest, JoystickEventsFromTheDriversThreadUpdateTheStrip) {
  Create();
  Command(202);
  dlg->XMove = MoveMsg{0xB0, 0, 1, 0};
  std::thread driver([handle = dlg->Handle()] {
    // Posts 0, 4096 and so on up to 61440, sixteen positions, each replacing the one still
    // waiting.
    for (std::uint32_t x = 0; x <= 65535; x += 4096) {
      win::PostReplacing(handle, MM_JOY1MOVE, 0, x);
    }
    win::PostReplacing(handle, MM_JOY1MOVE, 0, 65535);
    win::PostMessage(handle, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);
  });
  // Joining before any event is processed is what stalls the window: all of the thread's messages
  // are queued before the first is handled.
  driver.join();
  ASSERT_TRUE(ProcessEventsUntil([&] { return mm.Sent().size() >= 2; }));
  ProcessPendingEvents();
  // A stalled window: only the newest position, then the button.
  EXPECT_EQ(Text(101), "127");
  // Read from the low byte: 0xB0 controller change, controller 1, value 0x7F for position 65535.
  // Had the first position survived, the value here would be 0.
  EXPECT_EQ(mm.Sent().front(), 0x007F01B0u);
  EXPECT_EQ(mm.Sent().back(), 0x007F40B0u);  // A's Down 127 on controller 64
}

// Joysticks 2 to 4 each mapped in their own section: A of joystick N a drum note 34 + N on
// channel 10, latching on joystick 2.
class FurtherJoysticksWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    for (int joystick = 2; joystick <= 4; ++joystick) {
      const std::string section = "Sondrik Joystick " + std::to_string(joystick);
      profile.Set(section, "Amsg", "0x90");
      profile.Set(section, "AChn", "10");
      profile.Set(section, "AData", std::to_string(34 + joystick));
      profile.Set(section, "Adown", "100");
    }
    profile.Set("Sondrik Joystick 2", "Atoggle", "1");
    Create();
    Command(202);
  }
  void Send(std::uint16_t joyId, std::uint16_t joy1Message, std::uint16_t wParam,
            std::uint32_t lParam = 0) {
    win::Message message{JoyMessage(joyId, joy1Message), wParam, lParam, 0};
    dlg->HandleMessage(message);
  }
  void PressA(std::uint16_t joyId) { Send(joyId, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1); }
  std::vector<std::uint32_t> SentSince(std::size_t before) const {
    const std::vector<std::uint32_t> sent = mm.Sent();
    return {sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()};
  }
};

TEST_F(FurtherJoysticksWindowTest, EachJoysticksMessagesSendItsOwnMappings) {
  struct Row {
    std::uint16_t joyId;
    std::uint32_t sent;
  };
  // The low byte is the status, then come the two data bytes. Joystick 2's A gives 0x90 plus 9 for
  // channel 10, so 0x99, note 36 as 0x24 and velocity 100 as 0x64: 0x00642499.
  const Row rows[] = {{JOYSTICKID1, 0x007F40B0},  // joystick 1's A as described
                      {JOYSTICKID2, 0x00642499},
                      {JOYSTICKID3, 0x00642599},
                      {JOYSTICKID4, 0x00642699}};
  for (const Row& row : rows) {
    const std::size_t before = mm.Sent().size();
    PressA(row.joyId);
    EXPECT_THAT(SentSince(before), ElementsAre(row.sent)) << "joystick " << row.joyId + 1;
  }
}

TEST_F(FurtherJoysticksWindowTest, AFurtherJoysticksMovesSendItsSetAndLeaveTheStrip) {
  Send(JOYSTICKID2, MM_JOY1MOVE, 0, 0xFFFFFFFF);
  Send(JOYSTICKID3, MM_JOY1ZMOVE, 0, 0xFFFF);
  EXPECT_THAT(mm.Sent(), IsEmpty()) << "X, Y and Z unmapped on joysticks 2 and 3";
  EXPECT_EQ(Text(101), "X");
  Send(JOYSTICKID1, MM_JOY1MOVE, 0, 0xFFFFFFFF);
  EXPECT_EQ(Text(101), "127");
}

// Joystick 2's device pulled out: its latched note ends, joystick 1's latch stays; its coming
// back sends nothing.
TEST_F(FurtherJoysticksWindowTest, ADeviceGoingLetsGoOfItsOwnJoysticksLatches) {
  dlg->Presses.Keys[0].Toggle = true;
  PressA(JOYSTICKID1);
  PressA(JOYSTICKID2);
  const std::size_t before = mm.Sent().size();
  win::Message gone{WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, JOYSTICKID2, 0};
  dlg->HandleMessage(gone);
  // Note 36 with velocity 0 on channel 10 ends the note; joystick 1's controller 64 is not in the
  // list, so its latch holds.
  EXPECT_THAT(SentSince(before), ElementsAre(0x00002499u));
  win::Message back{WM_DEVICECHANGE, DBT_DEVICEARRIVAL, JOYSTICKID2, 0};
  dlg->HandleMessage(back);
  win::Message noJoystick{WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, JOY_MAXJOYSTICKS, 0};
  dlg->HandleMessage(noJoystick);
  EXPECT_THAT(SentSince(before), ElementsAre(0x00002499u));
  win::Message first{WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, JOYSTICKID1, 0};
  dlg->HandleMessage(first);
  EXPECT_THAT(SentSince(before), ElementsAre(0x00002499u, 0x000040B0u));
}

// Sto&p and the output's close let go of every joystick's latches, joystick 1's first.
TEST_F(FurtherJoysticksWindowTest, StopAndCloseLetGoOfEveryJoysticksLatches) {
  dlg->Presses.Keys[0].Toggle = true;
  Command(300);
  // Joystick 2 is pressed first so that the release order checked below can only come from the
  // joysticks' numbers.
  PressA(JOYSTICKID2);
  PressA(JOYSTICKID1);
  std::size_t before = mm.Sent().size();
  Command(400);
  EXPECT_THAT(SentSince(before), ElementsAre(0x000040B0u, 0x00002499u));
  // Stop ended the latch, so this press latches the note anew; had the latch survived, the press
  // would have released it.
  PressA(JOYSTICKID2);
  before = mm.Sent().size();
  Command(201);  // "&None" closes the output
  EXPECT_THAT(SentSince(before), ElementsAre(0x00002499u));
}

TEST_F(FurtherJoysticksWindowTest, EachMappedJoystickIsSavedInItsSection) {
  log.Clear();
  dlg.reset();
  EXPECT_THAT(log.Entries(),
              testing::Contains("WriteProfileString(Sondrik Joystick 3, AData, 37)"));
  EXPECT_THAT(log.Entries(),
              testing::Contains("WriteProfileString(Sondrik Joystick 2, Atoggle, 1)"));
}

TEST_F(MainWindowTest, JoystickPanelStartsEachTimeAndTouchesNothingElse) {
  Create();
  Command(202);
  Command(300);
  log.Clear();
  Command(599);
  Command(599);
  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_TRUE(dlg->Capturing);
  EXPECT_NE(dlg->MidiOut, 0);
}

TEST_F(MainWindowTest, ClosingReleasesThenClosesThenSavesWhileTheWindowExists) {
  Create();
  Command(202);
  Command(300);
  // A failing reset is reported in a message box and must not keep the output from being closed.
  mm.SetResult("midiOutReset", MMSYSERR_ERROR);
  log.Clear();
  QObject::connect(win::WindowWidget(dlg->Handle()), &QObject::destroyed,
                   [&] { log.Add("window destroyed"); });
  dlg.reset();
  const auto calls = log.Entries();
  // Eight calls release and close, twenty write settings, and the last entry is the window's own
  // destruction, which proves the saving came before it.
  ASSERT_EQ(calls.size(), 8u + 20u + 1u);
  EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 8),
              ElementsAre("joyReleaseCapture(0)", "joyReleaseCapture(1)", "joyReleaseCapture(2)",
                          "joyReleaseCapture(3)", "midiOutReset(1)", "midiOutGetErrorText(1)",
                          "MessageBox(owner, \"Unknown Error 0001h\", \"midiOutReset\", 0x10)",
                          "midiOutClose(1)"));
  EXPECT_EQ(calls[8], "WriteProfileString(Sondrik, Resolution, 0)");
  EXPECT_EQ(calls[27], "WriteProfileString(Sondrik, Bdown, 127)");
  EXPECT_EQ(calls[28], "window destroyed");
}

TEST_F(MainWindowTest, ClosingWithNothingOpenOnlySaves) {
  Create();
  log.Clear();
  dlg.reset();
  // Only joystick 1's twenty settings: the sections of joysticks with nothing mapped are not
  // written.
  EXPECT_EQ(log.Entries().size(), 20u);
  EXPECT_THAT(log.Entries(), testing::Each(testing::StartsWith("WriteProfileString")));
}

}  // namespace
