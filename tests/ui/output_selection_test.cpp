/*
 * Checks how a MIDI output is listed, chosen, opened and closed, with fakes in place of the
 * system's MIDI calls and message boxes. The fakes write into one CallLog, so a test can compare
 * the order of calls and boxes as well as their arguments. A choice travels from a menu command
 * through OutIndexOf to an index, which SelectOutput stores and checks and OpenOutput then opens.
 * Index 0 is no output, 1 the mapper (device 65535) and n + 2 device n; the command is 201 plus
 * the index.
 */
#include "ui/output_selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>

#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "tests/fakes/message_box_recorder.h"
#include "tests/fakes/recording_mm_system.h"
#include "tests/ui/devices_window.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OutputSelectionTest : public testing::Test {
 protected:
  // The device names go in before BuildOutMenu, which asks the system for them. The log is cleared
  // last, so a test sees just the calls it causes itself.
  void Build(std::vector<std::string> devices) {
    mm.DeviceNames = std::move(devices);
    ASSERT_TRUE(window.Create());
    window.Outputs.BuildOutMenu();
    window.Outputs.SelectOutput(0);
    log.Clear();
  }

  win::HMENU Out() const { return win::GetSubMenu(win::GetMenu(window.Handle()), 0); }

  // Gathers all checked items instead of stopping at the first, so that an old check left standing
  // beside the new one fails a test.
  std::vector<std::uint16_t> CheckedItems() const {
    std::vector<std::uint16_t> checked;
    for (int i = 0; i < win::GetMenuItemCount(Out()); ++i) {
      const std::uint16_t id = win::GetMenuItemID(Out(), i);
      // The separator has ID 0 and is passed over before an action is looked up for it.
      if (id != 0 && win::MenuItemAction(Out(), id)->isChecked()) {
        checked.push_back(id);
      }
    }
    return checked;
  }

  // Chooses an Out item as the main window does.
  void Choose(std::uint16_t command) {
    const win::Message message{win::WM_COMMAND, command, 0, 0};
    const int index = window.Outputs.OutIndexOf(message);
    // A command outside the list gives -1 and ends the choice here, before anything is selected or
    // opened.
    ASSERT_GE(index, 0);
    // OpenOutput takes no argument and goes by the stored selection, so this has to come first.
    window.Outputs.SelectOutput(static_cast<std::int16_t>(index));
    window.Outputs.OpenOutput();
  }

  // The order of these members matters: the fakes hold the log's address and the window is given
  // mm. Destruction runs in reverse, the window first and the log last.
  CallLog log;
  RecordingMmSystem mm{&log};
  MessageBoxRecorder boxes{&log};
  DevicesWindow window{mm};
};

TEST_F(OutputSelectionTest, WithoutDevicesListsTheMapperAlone) {
  Build({});
  // OutMax is the highest index, not a count: None is 0 and the mapper 1.
  EXPECT_EQ(window.State.OutMax, 1);
  ASSERT_EQ(win::GetMenuItemCount(Out()), 3);
  EXPECT_EQ(win::GetMenuString(Out(), 0), "&None");
  EXPECT_EQ(win::GetMenuItemID(Out(), 1), 0);  // separator
  EXPECT_EQ(win::GetMenuItemID(Out(), 2), 202);
  EXPECT_EQ(win::GetMenuString(Out(), 2), "&Virtual port (Velvix)");
  EXPECT_THAT(CheckedItems(), ElementsAre(201));
}

TEST_F(OutputSelectionTest, ListsTheMapperThenEveryDevice) {
  // Build is not used here, since it clears the log and the calls made while the menu is filled
  // are what is checked.
  mm.DeviceNames = {"FLUID Synth (123):Synth input port (123:0)", "Surge XT", "Ardour MIDI in"};
  ASSERT_TRUE(window.Create());
  window.Outputs.BuildOutMenu();
  EXPECT_THAT(log.Entries(),
              ElementsAre("midiOutGetNumDevs()", "midiOutGetDevCaps(65535)", "midiOutGetDevCaps(0)",
                          "midiOutGetDevCaps(1)", "midiOutGetDevCaps(2)"));
  EXPECT_EQ(window.State.OutMax, 4);
  ASSERT_EQ(win::GetMenuItemCount(Out()), 6);
  // The separator takes a position but no command, so IDs stay in step with the indices: position
  // 5 is ID 205, index 4, device 2.
  const std::uint16_t ids[] = {201, 0, 202, 203, 204, 205};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(win::GetMenuItemID(Out(), i), ids[i]);
  }
  EXPECT_EQ(win::GetMenuString(Out(), 3), "FLUID Synth (123):Synth input port (123:0)");
  EXPECT_EQ(win::GetMenuString(Out(), 5), "Ardour MIDI in");

  Choose(205);
  EXPECT_EQ(window.State.OutIndex, 4);
  EXPECT_THAT(CheckedItems(), ElementsAre(205));
  EXPECT_THAT(mm.Calls(), testing::Contains("midiOutOpen(2, 0, 0, 0)"));
}

// Velvix's own outputs have an Alt letter of their own beside "&None"'s; the system's devices are
// shown as they are named, their "&" included.
TEST_F(OutputSelectionTest, VelvixsOwnOutputsHaveAnAltLetterAndADevicesAmpersandShows) {
  Build({"Bass & Drums:in", "Built-in synth (FluidSynth)"});
  std::vector<std::string> shown;
  for (int position = 0; position < win::GetMenuItemCount(Out()); ++position) {
    shown.push_back(win::GetMenuString(Out(), position));
  }
  // A single "&" in a menu text marks the Alt letter, so the one in a device's name is doubled to
  // be shown.
  EXPECT_THAT(shown, ElementsAre("&None", "", "&Virtual port (Velvix)", "Bass && Drums:in",
                                 "&Built-in synth (FluidSynth)"));
  const auto seen = [this](std::uint16_t id) {  // the text without its Alt mark, as Qt shows it
    return win::MenuItemAction(win::GetMenu(window.Handle()), id)->iconText().toStdString();
  };
  EXPECT_EQ(seen(202), "Virtual port (Velvix)");
  EXPECT_EQ(seen(203), "Bass & Drums:in");
}

TEST_F(OutputSelectionTest, NeverListsSoManyDevicesThatTheyReachStart) {
  Build(std::vector<std::string>(120, "port"));
  // 299 - 201 = 98, so 97 of the 120 devices are listed, at indices 2 to 98. The next command,
  // 300, is Start's and must not be taken for an output.
  EXPECT_EQ(window.State.OutMax, 98);
  EXPECT_EQ(win::GetMenuItemID(Out(), win::GetMenuItemCount(Out()) - 1), 299);
  const win::Message start{win::WM_COMMAND, 300, 0, 0};
  EXPECT_EQ(window.Outputs.OutIndexOf(start), -1);
}

TEST_F(OutputSelectionTest, AnItemWhoseCapabilitiesFailStillGetsAName) {
  mm.DeviceNames = {"a", "b"};
  // The results are used up in call order: the mapper succeeds, device 0 fails, and device 1 is
  // back to success. The substitute name counts from 1, so device 0 becomes "MIDI output 1".
  mm.QueueResults("midiOutGetDevCaps", {MMSYSERR_NOERROR, MMSYSERR_ERROR});
  ASSERT_TRUE(window.Create());
  window.Outputs.BuildOutMenu();
  EXPECT_EQ(win::GetMenuString(Out(), 3), "MIDI output 1");
  EXPECT_EQ(win::GetMenuString(Out(), 4), "b");
}

TEST_F(OutputSelectionTest, ChoosingOpensAndChoosingAgainReopens) {
  Build({"synth"});
  Choose(203);
  Choose(203);  // the checked item again: reset, close, open
  Choose(202);  // the mapper
  // The fake numbers its handles 1, 2, 3 as they are opened, so a reset or close can be matched to
  // its open. The old output is closed before the next one opens, even for the same device.
  EXPECT_THAT(log.Entries(),
              ElementsAre("midiOutOpen(0, 0, 0, 0)", "midiOutReset(1)", "midiOutClose(1)",
                          "midiOutOpen(0, 0, 0, 0)", "midiOutReset(2)", "midiOutClose(2)",
                          "midiOutOpen(65535, 0, 0, 0)"));
  EXPECT_EQ(window.State.MidiOut, 3);
  EXPECT_THAT(CheckedItems(), ElementsAre(202));
}

TEST_F(OutputSelectionTest, NoneOnlyCloses) {
  Build({"synth"});
  Choose(203);
  log.Clear();
  Choose(201);
  EXPECT_THAT(log.Entries(), ElementsAre("midiOutReset(1)", "midiOutClose(1)"));
  EXPECT_EQ(window.State.MidiOut, 0);
  EXPECT_EQ(window.State.OutIndex, 0);
  EXPECT_THAT(CheckedItems(), ElementsAre(201));
  log.Clear();
  Choose(201);  // nothing open: nothing to do
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(OutputSelectionTest, AFailedOpenIsShownAndLeavesTheItemChecked) {
  Build({"synth"});
  mm.SetResult("midiOutOpen", MIDIERR_NODEVICE);
  mm.ErrorTexts[MIDIERR_NODEVICE] = "The MIDI device is no longer connected.";
  Choose(203);
  EXPECT_THAT(log.Entries(),
              ElementsAre("midiOutOpen(0, 0, 0, 0)", "midiOutGetErrorText(68)",
                          "MessageBox(owner, \"The MIDI device is no longer connected.\", "
                          "\"midiOutOpen\", 0x10)"));
  // The log shows just the word "owner", so the box's window is compared here.
  EXPECT_EQ(boxes.Boxes.at(0).Owner, window.Handle());
  // Selection and handle are separate: index 2 stays chosen while the handle is 0, which is what
  // lets a second choice retry.
  EXPECT_EQ(window.State.MidiOut, 0);
  EXPECT_EQ(window.State.OutIndex, 2);
  EXPECT_THAT(CheckedItems(), ElementsAre(203));
  // Choosing it again retries.
  mm.SetResult("midiOutOpen", MMSYSERR_NOERROR);
  Choose(203);
  EXPECT_NE(window.State.MidiOut, 0);
}

TEST_F(OutputSelectionTest, ACodeWithoutTextIsShownByNumber) {
  Build({});
  mm.SetResult("midiOutOpen", 0x3A);
  Choose(202);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  // ErrorTexts has nothing for this code, so it is shown as four hexadecimal digits: 0x3A becomes
  // 003Ah.
  EXPECT_EQ(boxes.Boxes[0].Text, "Unknown Error 003Ah");
  EXPECT_EQ(boxes.Boxes[0].Caption, "midiOutOpen");
}

TEST_F(OutputSelectionTest, AFailedResetStillClosesAndTheHandleIsForgotten) {
  Build({"synth"});
  Choose(203);
  log.Clear();
  mm.SetResult("midiOutReset", MMSYSERR_ERROR);
  mm.SetResult("midiOutClose", MMSYSERR_INVALHANDLE);
  std::vector<HMIDIOUT> openWhileShown;
  // Runs while a box is up and notes the handle held at that moment.
  boxes.WhileShown = [&](const win::MessageBoxCall&) {
    openWhileShown.push_back(window.State.MidiOut);
  };
  window.Outputs.CloseOutput();
  EXPECT_THAT(log.Entries(), ElementsAre("midiOutReset(1)", "midiOutGetErrorText(1)",
                                         "MessageBox(owner, \"Unknown Error 0001h\", "
                                         "\"midiOutReset\", 0x10)",
                                         "midiOutClose(1)", "midiOutGetErrorText(5)",
                                         "MessageBox(owner, \"Unknown Error 0005h\", "
                                         "\"midiOutClose\", 0x10)"));
  EXPECT_THAT(openWhileShown, ElementsAre(1, 1));  // still held while each box is up
  // The handle is dropped even though the close failed; a kept one would be reset and closed again
  // by the next CloseOutput.
  EXPECT_EQ(window.State.MidiOut, 0);
}

TEST_F(OutputSelectionTest, SelectingBeyondTheListSelectsNone) {
  Build({"synth"});
  // With one device the highest index is 2, so 7 falls back to 0.
  window.Outputs.SelectOutput(7);
  EXPECT_EQ(window.State.OutIndex, 0);
  EXPECT_THAT(CheckedItems(), ElementsAre(201));
}

TEST_F(OutputSelectionTest, OnlyMenuCommandsInRangeAreOutCommands) {
  Build({"a", "b", "c"});
  struct Case {
    std::uint16_t id;
    std::uint32_t lParam;
    int index;
  };
  // Three devices make 201 to 205 the valid range; 200 and 206 lie just outside it. A nonzero
  // lParam rules out even a valid ID.
  const Case cases[] = {
      {201, 0, 0},  {202, 0, 1},  {205, 0, 4},           {206, 0, -1},
      {200, 0, -1}, {300, 0, -1}, {202, 0x00010005, -1},  // from a control, not the menu
  };
  for (const Case& c : cases) {
    EXPECT_EQ(window.Outputs.OutIndexOf(win::Message{win::WM_COMMAND, c.id, c.lParam, 0}), c.index)
        << c.id;
  }
}

TEST(OutputSelection, WorksWithoutAnOutPopup) {
  CallLog log;
  RecordingMmSystem mm{&log};
  DevicesWindow window{mm, kNoPopupTemplate};
  ASSERT_TRUE(window.Create());
  mm.DeviceNames = {"a", "b"};
  window.Outputs.BuildOutMenu();
  EXPECT_EQ(window.State.OutMax, 3);
  // Without a popup there is nothing to check, but the index is still stored: 3 is device 1.
  window.Outputs.SelectOutput(3);
  EXPECT_EQ(window.State.OutIndex, 3);
  window.Outputs.OpenOutput();
  EXPECT_EQ(window.State.MidiOut, 1);
  window.Outputs.CloseOutput();
  EXPECT_EQ(window.State.MidiOut, 0);
}

// Qt gives a null override cursor when none is set, so that case has to be tested before the
// shape.
bool BusyCursorShown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Tells whether the busy cursor was up at each open.
class CursorWatchingMm : public RecordingMmSystem {
 public:
  using RecordingMmSystem::RecordingMmSystem;
  // Notes the cursor before passing the call on; the log entry and the result still come from the
  // base class.
  MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                       std::uintptr_t instance, std::uint32_t flags) override {
    BusyAtOpen.push_back(BusyCursorShown());
    return RecordingMmSystem::midiOutOpen(midiOut, deviceId, callback, instance, flags);
  }
  std::vector<bool> BusyAtOpen;
};

TEST(OutputSelection, ShowsTheBusyCursorWhileAnOutputOpensAndNotOverItsErrorBox) {
  CallLog log;
  CursorWatchingMm mm{&log};
  MessageBoxRecorder boxes{&log};
  std::vector<bool> busyAtBox;
  boxes.WhileShown = [&](const win::MessageBoxCall&) { busyAtBox.push_back(BusyCursorShown()); };
  DevicesWindow window{mm};
  mm.DeviceNames = {"synth"};
  ASSERT_TRUE(window.Create());
  window.Outputs.BuildOutMenu();
  window.Outputs.SelectOutput(2);
  window.Outputs.OpenOutput();
  // Fails just the next open. The first one succeeded and showed no box, so busyAtBox gets a
  // single entry.
  mm.QueueResults("midiOutOpen", {MMSYSERR_NOMEM});
  window.Outputs.OpenOutput();
  EXPECT_THAT(mm.BusyAtOpen, ElementsAre(true, true));
  EXPECT_THAT(busyAtBox, ElementsAre(false));
  EXPECT_FALSE(BusyCursorShown()) << "the usual cursor once the open is over";
}

}  // namespace
