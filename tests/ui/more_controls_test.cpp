// "&More Controls...": the extra controls of joystick 1 listed as the capabilities give them,
// found by touching them, and edited through the axis and button dialogs; on fakes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTreeWidget>
#include <algorithm>

#include "platform/win/dialog.h"
#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "tests/qt/qt_wait.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/control_touch.h"
#include "ui/extra_control_list.h"
#include "ui/mapping_summary.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = ExtraControlId::Kind;

// The number appears for Controller, Key Pressure and Note, and is left out for Pitch Bend,
// Program and Aftertouch, whatever the mapping holds there. Any nonzero Reverse, such as 5, counts
// as reversed, and None hides everything else. An event outside the known kinds is given in hex.
TEST(MappingSummary, SaysTheKindItsNumberAndTheChannel) {
  EXPECT_EQ(MappingSummary(MoveMsg{kEventNone, 3, 7, 1}), "None");
  EXPECT_EQ(MappingSummary(MoveMsg{kEventController, 1, 7, 0}), "Controller 7 on channel 2");
  EXPECT_EQ(MappingSummary(MoveMsg{kEventKeyPressure, 0, 60, 1}),
            "Key Pressure 60 on channel 1, reversed");
  EXPECT_EQ(MappingSummary(MoveMsg{kEventPitchBend, 15, 0, 5}),
            "Pitch Bend on channel 16, reversed");
  EXPECT_EQ(MappingSummary(ButtonMsg{kEventNote, 9, 36, 0, 127}), "Note 36 on channel 10");
  EXPECT_EQ(MappingSummary(ButtonMsg{kEventProgram, 2, 99, 0, 5}), "Program on channel 3");
  EXPECT_EQ(MappingSummary(ButtonMsg{kEventAftertouch, 0, 99, 0, 5}), "Aftertouch on channel 1");
  // What only the settings can hold is shown as it is.
  EXPECT_EQ(MappingSummary(ButtonMsg{0x80, 16, 200, 0, 0}), "Event 0x80 on channel 17");
}

// The names of the extra controls of a joystick with these many axes, buttons and hats, or of
// the rows of More Controls.
std::vector<std::string> NamesOf(std::uint16_t axes, std::uint16_t buttons, std::uint16_t hats,
                                 bool rows = false) {
  JOYCAPS caps;
  caps.wNumAxes = axes;
  caps.wNumButtons = buttons;
  caps.wNumHats = hats;
  std::vector<std::string> names;
  // Both lists are built from the same capabilities and named by the same function, so the tests
  // below can compare them as plain names.
  for (const ExtraControlId& control : rows ? MoreControlsRowsOf(caps) : ExtraControlsOf(caps)) {
    names.push_back(ControlName(control));
  }
  return names;
}

// The first two axes and the first two buttons are not extra. A joystick with fewer than two of
// either must give none rather than a count below zero, as the case with one axis and one button
// shows. One hat counts as four controls, clockwise from up.
TEST(ExtraControlsOf, OffersOnlyWhatTheJoystickHas) {
  EXPECT_THAT(NamesOf(2, 2, 0), IsEmpty());
  EXPECT_THAT(NamesOf(3, 4, 0), ElementsAre("Z Axis", "Button C", "Button D"));
  EXPECT_THAT(NamesOf(1, 1, 1), ElementsAre("Hat Up", "Hat Right", "Hat Down", "Hat Left"));
  const auto gamepad = NamesOf(6, 16, 1);
  // Six axes leave 4, sixteen buttons leave 14, and the hat adds 4, so 22 in all.
  ASSERT_EQ(gamepad.size(), 4u + 14u + 4u);
  EXPECT_THAT(std::vector(gamepad.begin(), gamepad.begin() + 5),
              ElementsAre("Z Axis", "R Axis", "U Axis", "V Axis", "Button C"));
  // The buttons begin at 4, so the last of the 14 is at 4 + 13 = 17.
  EXPECT_EQ(gamepad[17], "Button P");
  // More than the program maps is offered no further.
  EXPECT_EQ(NamesOf(8, 32, 1), gamepad);
}

// A and B come between the extra axes and the extra buttons, for their further messages.
TEST(MoreControlsRowsOf, PutsAAndBBeforeTheExtraButtons) {
  // A and B appear just as far as the joystick has them: one button gives A alone, and none, as in
  // the last case, gives neither.
  EXPECT_THAT(NamesOf(2, 1, 0, true), ElementsAre("Button A"));
  EXPECT_THAT(NamesOf(3, 3, 1, true), ElementsAre("Z Axis", "Button A", "Button B", "Button C",
                                                  "Hat Up", "Hat Right", "Hat Down", "Hat Left"));
  EXPECT_THAT(NamesOf(4, 0, 1, true),
              ElementsAre("Z Axis", "R Axis", "Hat Up", "Hat Right", "Hat Down", "Hat Left"));
}

// One row: what a sequence of joystick messages shows touched at its last message.
struct TouchRow {
  // Also becomes the name of the generated test, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  // Fed in order to one ControlTouch, so earlier messages can set the position a later one is
  // measured from.
  std::vector<win::Message> messages;
  // Empty when the last message is no touch, whatever the earlier ones were.
  std::optional<ExtraControlId> touched;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TouchRow; without it a failure would print the raw bytes of the row.
void PrintTo(const TouchRow& row, std::ostream* out) {
  *out << row.name;
}

class ControlTouchTest : public testing::TestWithParam<TouchRow> {};

// The result is overwritten at each message and only the last one is compared. That is how
// AfterATouch can expect nothing although its second message is a touch.
TEST_P(ControlTouchTest, FindsTheControlTheUserTouched) {
  ControlTouch touch;
  std::optional<ExtraControlId> touched;
  for (const win::Message& message : GetParam().messages) {
    touched = touch.Seen(message.Number, message.WParam, message.LParam);
  }
  EXPECT_EQ(touched, GetParam().touched);
}

win::Message Msg(std::uint16_t number, std::uint16_t wParam, std::uint32_t lParam) {
  return {number, wParam, lParam, 0};
}

// For buttons the change bits decide, not the held ones: ButtonD has four held bits but one change
// bit. When two change at once, the lower is taken. In the further button messages bit 0 is Button
// 2, which is E, and bit 11 is Button 13, which is P. An axis must move by more than 16384 from
// its reference: 16385 counts and 16384 does not. In AfterATouch the reference moves to 30000, so
// 40000 is just 10000 away.
INSTANTIATE_TEST_SUITE_P(
    Messages, ControlTouchTest,
    testing::Values(
        TouchRow{"ButtonC",
                 {Msg(MM_JOY1BUTTONDOWN, JOY_BUTTON3CHG | JOY_BUTTON3, 0)},
                 ExtraControlId{Kind::Button, 0}},
        TouchRow{"ButtonD",
                 {Msg(MM_JOY1BUTTONDOWN, JOY_BUTTON4CHG | 0x000F, 0)},
                 ExtraControlId{Kind::Button, 1}},
        TouchRow{"ButtonA",
                 {Msg(MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON3CHG, 0)},
                 ExtraControlId{Kind::MainButton, 0}},
        TouchRow{"ButtonB",
                 {Msg(MM_JOY1BUTTONDOWN, JOY_BUTTON2CHG | JOY_BUTTON1, 0)},
                 ExtraControlId{Kind::MainButton, 1}},
        TouchRow{"AReleaseIsNoTouch", {Msg(MM_JOY1BUTTONUP, JOY_BUTTON3CHG, 0)}, {}},
        TouchRow{"ButtonE",
                 {Msg(MM_JOY1MOREBUTTONDOWN, 0x0001, 0x0001)},
                 ExtraControlId{Kind::Button, 2}},
        TouchRow{"ButtonP",
                 {Msg(MM_JOY1MOREBUTTONDOWN, 0x0800, 0x0801)},
                 ExtraControlId{Kind::Button, 13}},
        TouchRow{"HatLeft",
                 {Msg(MM_JOY1MOREBUTTONDOWN, JOY_HATLEFT, JOY_HATLEFT)},
                 ExtraControlId{Kind::Hat, 3}},
        TouchRow{"TheFirstOfTwo",
                 {Msg(MM_JOY1MOREBUTTONDOWN, JOY_HATUP | JOY_HATRIGHT, 0)},
                 ExtraControlId{Kind::Hat, 0}},
        TouchRow{"AMoreButtonRelease", {Msg(MM_JOY1MOREBUTTONUP, 0x0001, 0)}, {}},
        TouchRow{"AnAxisFirstSeen", {Msg(MM_JOY1ZMOVE, 0, 65535)}, {}},
        TouchRow{"AnAxisMovedAQuarter",
                 {Msg(MM_JOY1RMOVE, 0, 32768), Msg(MM_JOY1RMOVE, 0, 32768 + 16385)},
                 ExtraControlId{Kind::Axis, 1}},
        TouchRow{"AnAxisMovedLess",
                 {Msg(MM_JOY1UMOVE, 0, 32768), Msg(MM_JOY1UMOVE, 0, 32768 - 16384)},
                 {}},
        // Measured from where it was first seen, so small steps add up.
        TouchRow{
            "StepsAddUp",
            {Msg(MM_JOY1VMOVE, 0, 0), Msg(MM_JOY1VMOVE, 0, 10000), Msg(MM_JOY1VMOVE, 0, 20000)},
            ExtraControlId{Kind::Axis, 3}},
        // A touch starts the measure again from there.
        TouchRow{
            "AfterATouch",
            {Msg(MM_JOY1ZMOVE, 0, 0), Msg(MM_JOY1ZMOVE, 0, 30000), Msg(MM_JOY1ZMOVE, 0, 40000)},
            {}},
        TouchRow{"EachAxisItsOwn", {Msg(MM_JOY1ZMOVE, 0, 0), Msg(MM_JOY1RMOVE, 0, 65535)}, {}},
        TouchRow{"XAndYAreNoExtraControls",
                 {Msg(MM_JOY1MOVE, 0, 0), Msg(MM_JOY1MOVE, 0, 0xFFFFFFFF)},
                 {}}),
    [](const testing::TestParamInfo<TouchRow>& info) { return info.param.name; });

// The main window on fakes, its joystick a gamepad, with the dialog of the extra controls.
class MoreControls : public DialogTest {
 protected:
  // The capabilities are set before the base SetUp, so that code reading them while the window is
  // created already meets the gamepad.
  void SetUp() override {
    mm.JoyCaps.wNumAxes = 6;
    mm.JoyCaps.wNumButtons = 16;
    mm.JoyCaps.wNumHats = 1;
    DialogTest::SetUp();
  }

  static QTreeWidget* List(DialogDriver& d) { return d.Control<QTreeWidget>(kMoreControlsList); }
  // Gives the row index of the selection, or -1 when nothing is selected.
  static int Selected(DialogDriver& d) {
    const auto selected = List(d)->selectedItems();
    return selected.isEmpty() ? -1 : List(d)->indexOfTopLevelItem(selected.front());
  }
  // Joins the two columns, the control's name and the summary of its mapping, so that a row can be
  // compared as one string.
  static std::string Row(DialogDriver& d, int row) {
    QTreeWidgetItem* item = List(d)->topLevelItem(row);
    return (item->text(0) + " | " + item->text(1)).toStdString();
  }
  // A joystick message as the driver posts it to window, handled at once.
  static void Joystick(win::HWND window, std::uint16_t message, std::uint16_t wParam,
                       std::uint32_t lParam) {
    // A failed assertion returns from this helper alone; the test that called it goes on.
    ASSERT_TRUE(win::PostMessage(window, message, wParam, lParam));
    ProcessPendingEvents();
  }
};

// After the described items, each addition in the order it came: "&More Controls...", then
// "&Curves and Ranges...", then "Built-in &Synth...".
TEST_F(MoreControls, FollowsTheDescribedItemsOfTheSettMenu) {
  // Submenus are counted from 0, so this is the fourth one of the menu bar.
  auto* sett =
      static_cast<QMenu*>(win::MenuWidget(win::GetSubMenu(win::GetMenu(dlg->Handle()), 3)));
  std::vector<std::string> items;
  for (const QAction* action : sett->actions()) {
    // A separator is an action without text, which is why it shows up as an empty string in the
    // expected list.
    items.push_back(action->text().toStdString());
  }
  EXPECT_THAT(items, ElementsAre("&Resolution", "", "&X axis", "&Y axis", "", "Button &A",
                                 "Button &B", "", "&Joystick Panel", "", "&More Controls...",
                                 "&Curves and Ranges...", "Built-in &Synth..."));
}

// "&More Controls..." and "&Curves and Ranges..." list what the joystick has.
TEST_F(MoreControls, OpensNothingWithoutAJoystick) {
  // Makes the fake refuse the capabilities, as for a joystick that is not plugged in.
  mm.SetResult("joyGetDevCaps", JOYERR_UNPLUGGED);
  for (const std::uint16_t command : {kCommandMoreControls, kCommandCurves}) {
    log.Clear();
    EXPECT_FALSE(Run(command, [](DialogDriver&) {})) << command;
    // The failed query of joystick 0 is the sole entry, so the command stopped there: no capture
    // was tried and no other joystick was asked for.
    EXPECT_THAT(log.Entries(), ElementsAre("joyGetDevCaps(0)")) << command;
  }
}

TEST_F(MoreControls, ListsTheGamepadsExtraControlsWithTheirMappings) {
  // Index 0 is the Z axis and hat index 3 is Left; channel 1 in the braces is shown as channel 2.
  dlg->Extra.Axes[0] = {kEventController, 1, 7, 0};
  dlg->Extra.Hat[3] = {kEventNote, 0, 60, 0, 127};
  std::vector<std::string> rows;
  // Starts at a value Selected cannot return, so a callback that did not run is told apart from an
  // empty selection.
  int selected = -2;
  std::string caption;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    caption = d.Dialog()->windowTitle().toStdString();
    for (int row = 0; row < List(d)->topLevelItemCount(); ++row) {
      rows.push_back(Row(d, row));
    }
    selected = Selected(d);
    QDir().mkpath(VELVIX_SCREENSHOT_DIR);
    EXPECT_TRUE(d.Dialog()->grab().save(VELVIX_SCREENSHOT_DIR "/more_controls.png"));
  }));
  EXPECT_EQ(caption, "More Controls");
  // 4 axes, A and B, 14 further buttons and 4 hat directions make 24 rows. The groups start at
  // rows 0, 4, 6 and 20. The assertion also guards the indexing below.
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0], "Z Axis | Controller 7 on channel 2");
  EXPECT_EQ(rows[1], "R Axis | None");
  EXPECT_EQ(rows[4], "Button A | Controller 64 on channel 1");
  EXPECT_EQ(rows[5], "Button B | Controller 64 on channel 1");
  EXPECT_EQ(rows[6], "Button C | None");
  EXPECT_EQ(rows[19], "Button P | None");
  EXPECT_EQ(rows[20], "Hat Up | None");
  EXPECT_EQ(rows[23], "Hat Left | Note 60 on channel 1");
  EXPECT_EQ(selected, 0);
}

// With the joystick free the dialog captures it for itself, with the period and threshold of
// St&art (every axis every period, to learn where each rests), and lets it go when it ends; a
// press then selects the row and sends nothing.
TEST_F(MoreControls, CapturesAFreeJoystickWhileItIsOpen) {
  // Values that can be recognised in the logged capture and threshold calls below.
  dlg->Period = 20;
  dlg->Threshold = 300;
  Command(202);  // an output open: still nothing is to be sent
  log.Clear();
  int selected = -1;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    // The window is taken from the fake because the dialog has to have captured the joystick for
    // itself; a handle equal to the main window's would mean the wrong receiver.
    ASSERT_NE(mm.CaptureWindow(), 0u);
    EXPECT_NE(mm.CaptureWindow(), dlg->Handle());
    Joystick(mm.CaptureWindow(), MM_JOY1MOREBUTTONDOWN, JOY_HATDOWN, JOY_HATDOWN);
    selected = Selected(d);
  }));
  // The hat rows start at 20 and Down is the third of them.
  EXPECT_EQ(selected, 22);  // Hat Down
  const auto calls = log.Entries();
  // Four capability queries, then one capture, one threshold and one release.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_THAT(
      std::vector<std::string>(calls.begin(), calls.begin() + 4),
      ElementsAre("joyGetDevCaps(0)", "joyGetDevCaps(1)", "joyGetDevCaps(2)", "joyGetDevCaps(3)"))
      << "which joysticks are connected";
  // The window handle differs from run to run, so it is matched as digits. The rest is joystick 0,
  // a period of 20 and 0 for reporting every period and not just changes.
  EXPECT_THAT(calls[4], testing::MatchesRegex("joySetCapture\\([0-9]+, 0, 20, 0\\)"));
  EXPECT_EQ(calls[5], "joySetThreshold(0, 300)");
  EXPECT_EQ(calls[6], "joyReleaseCapture(0)");
  EXPECT_THAT(mm.Sent(), IsEmpty());
  // The dialog's own capture must leave the main window's flag alone.
  EXPECT_FALSE(dlg->Capturing);
}

// Captured by the main window, the joystick plays on while the dialog is open, with the
// mappings as they were, and what it does selects rows.
TEST_F(MoreControls, HearsTheMainWindowsCaptureAndTheConverterGoesOn) {
  // Extra buttons count from C, so index 2 is E.
  dlg->Extra.Buttons[2] = {kEventController, 0, 80, 0, 127};  // E
  Command(202);
  Command(300);
  log.Clear();
  std::vector<int> selected;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    Joystick(dlg->Handle(), MM_JOY1MOREBUTTONDOWN, 0x0001, 0x0001);  // E
    selected.push_back(Selected(d));
    Joystick(dlg->Handle(), MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);  // A
    selected.push_back(Selected(d));
    // The first message just gives Z a reference. The second is 59000 away from it, well over the
    // 16384 needed, and counts as the touch.
    Joystick(dlg->Handle(), MM_JOY1ZMOVE, 0, 1000);
    Joystick(dlg->Handle(), MM_JOY1ZMOVE, 0, 60000);
    selected.push_back(Selected(d));
  }));
  // E is the third extra button, so 6 + 2 = 8; A is row 4 and Z row 0.
  EXPECT_THAT(selected, ElementsAre(8, 4, 0));
  // With the main window holding the capture, the dialog makes no capture, threshold or release
  // call of its own.
  EXPECT_THAT(log.Matching("joy"), ElementsAre("joyGetDevCaps(0)", "joyGetDevCaps(1)",
                                               "joyGetDevCaps(2)", "joyGetDevCaps(3)"));
  // From the low byte up: B0 is a controller on channel 1, 50 is 80 and 40 is 64, and 7F is the
  // Down value 127. The Z axis moved too but is mapped to None, so it adds nothing.
  EXPECT_THAT(mm.Sent(), ElementsAre(0x007F50B0u, 0x007F40B0u));  // E's, then A's default
}

TEST_F(MoreControls, EditsTheSelectedRowThroughTheButtonDialogAndKeepsItOnOk) {
  std::string title;
  std::string row;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    Joystick(mm.CaptureWindow(), MM_JOY1BUTTONDOWN, JOY_BUTTON4CHG | JOY_BUTTON4, 0);  // D
    // Has to be in place before the click on Edit, because that click returns when the button
    // dialog is done. The row read right after it already shows the new mapping.
    const auto edit = DialogDriver::WhenUp([&](DialogDriver& b) {
      title = Text(b, 160);
      b.Click(102);  // Note
      SetText(b, 141, "10");
      SetText(b, 111, "36");
      b.Click(1);
    });
    d.Click(kMoreControlsEdit);
    row = Row(d, 7);
    d.Click(win::IDC_OK);
  }));
  EXPECT_EQ(title, "Button D");
  EXPECT_EQ(row, "Button D | Note 36 on channel 10");
  // Index 1 is D. The extra parentheses keep the macro from splitting the braces at their commas.
  // Up and Down were not touched and hold 0 and 127.
  EXPECT_EQ(dlg->Extra.Buttons[1], (ButtonMsg{kEventNote, 9, 36, 0, 127}));
}

// A second joystick connected, a drum pad of two axes and four buttons, both captured by the
// main window: the chooser names both in the place of the line above the rows.
class MoreControlsOfTwo : public MoreControls {
 protected:
  // The second joystick is added before the base SetUp, while the two commands need the window
  // that SetUp creates and so come after it.
  void SetUp() override {
    JOYCAPS pad;
    pad.szPname = "Drum pad";
    pad.wNumAxes = 2;
    pad.wNumButtons = 4;
    mm.FurtherJoyCaps[JOYSTICKID2] = pad;
    MoreControls::SetUp();
    Command(202);
    Command(300);
  }
  static QComboBox* Chooser(DialogDriver& d) { return d.Control<QComboBox>(kMoreControlsJoystick); }
  // Takes joystick 1's message number and lets JoyMessage turn it into the one for the given
  // joystick. The change argument carries the held bits too.
  static void PressOn(std::uint16_t joyId, win::HWND window, std::uint16_t change) {
    Joystick(window, JoyMessage(joyId, MM_JOY1BUTTONDOWN), change, 0);
  }
  std::vector<std::uint32_t> SentSince(std::size_t before) const {
    // Both iterators must come from the same vector, hence the local copy. The count passed in
    // must not exceed its size, which holds as long as the list just grows.
    const std::vector<std::uint32_t> sent = mm.Sent();
    return {sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()};
  }
};

TEST_F(MoreControlsOfTwo, PickingJoystick2ShowsItsRowsAndOkAppliesItsEdit) {
  std::vector<std::string> items;
  std::vector<std::string> rows;
  // Starts as the opposite of what is expected, so that a callback which did not run fails the
  // test.
  bool labelShown = true;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    QComboBox* chooser = Chooser(d);
    ASSERT_TRUE(chooser->isVisible());
    labelShown = d.Control<QWidget>(kMoreControlsLabel)->isVisible();
    for (int item = 0; item < chooser->count(); ++item) {
      items.push_back(chooser->itemText(item).toStdString());
    }
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);  // the user picks joystick 2
    for (int row = 0; row < List(d)->topLevelItemCount(); ++row) {
      rows.push_back(Row(d, row));
    }
    // The chooser has moved to joystick 2, so Edit opens its first row, Button A, which starts as
    // None unlike joystick 1's Controller 64.
    const auto edit = DialogDriver::WhenUp([&](DialogDriver& b) {
      b.Click(102);  // Note
      SetText(b, 141, "10");
      SetText(b, 111, "36");
      b.Click(1);
    });
    d.Click(kMoreControlsEdit);  // Button A, its first row
    d.Click(win::IDC_OK);
  }));
  EXPECT_THAT(items, ElementsAre("Joystick 1 \u2013 Fake joystick", "Joystick 2 \u2013 Drum pad"));
  EXPECT_FALSE(labelShown);
  EXPECT_THAT(rows, ElementsAre("Button A | None", "Button B | None", "Button C | None",
                                "Button D | None"));
  // Counted after the dialog has closed, so the comparison covers just the two presses that
  // follow.
  const std::size_t before = mm.Sent().size();
  PressOn(JOYSTICKID2, dlg->Handle(), JOY_BUTTON1CHG | JOY_BUTTON1);
  PressOn(JOYSTICKID1, dlg->Handle(), JOY_BUTTON1CHG | JOY_BUTTON1);
  // 99 is a Note On on channel 10, 24 is note 36 and 7F the value 127. The second message is
  // joystick 1's Controller 64 on channel 1, so the edit stayed with joystick 2.
  EXPECT_THAT(SentSince(before), ElementsAre(0x007F2499u, 0x007F40B0u))
      << "joystick 2's new note; joystick 1's A as it was";
}

// The main window holds both captures here, so the presses are posted to it and the dialog follows
// them from there, switching back again when joystick 1 is touched.
TEST_F(MoreControlsOfTwo, TouchingAControlOfJoystick2ChoosesItAndItsRow) {
  std::vector<int> chosen;
  std::vector<int> selected;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    chosen.push_back(Chooser(d)->currentIndex());
    PressOn(JOYSTICKID2, dlg->Handle(), JOY_BUTTON3CHG | JOY_BUTTON3);  // its C
    chosen.push_back(Chooser(d)->currentIndex());
    selected.push_back(Selected(d));
    PressOn(JOYSTICKID1, dlg->Handle(), JOY_BUTTON2CHG | JOY_BUTTON2);  // joystick 1's B
    chosen.push_back(Chooser(d)->currentIndex());
    selected.push_back(Selected(d));
  }));
  EXPECT_THAT(chosen, ElementsAre(0, 1, 0));
  // The pad has no extra axes, so its C is row 2. On the gamepad four axes come first, which puts
  // B at row 5.
  EXPECT_THAT(selected, ElementsAre(2, 5)) << "joystick 2's C; joystick 1's B after its axes";
}

// The inner dialog is accepted and the outer one rejected: an accepted edit is still provisional
// until More Controls itself ends with OK. Joystick 2's A starts as None, so any message
// afterwards would betray a kept edit.
TEST_F(MoreControlsOfTwo, CancelKeepsEveryJoysticksMappings) {
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    PressOn(JOYSTICKID2, dlg->Handle(), JOY_BUTTON1CHG | JOY_BUTTON1);
    const auto edit = DialogDriver::WhenUp([&](DialogDriver& b) {
      b.Click(102);  // Note
      b.Click(1);
    });
    d.Click(kMoreControlsEdit);
    d.Dialog()->reject();
  }));
  const std::size_t before = mm.Sent().size();
  PressOn(JOYSTICKID2, dlg->Handle(), JOY_BUTTON1CHG | JOY_BUTTON1);
  EXPECT_THAT(SentSince(before), IsEmpty()) << "joystick 2 still sends nothing";
}

// Before St&art the dialog captures every joystick it shows, and a touch of joystick 2's control
// reaches it so.
TEST_F(MoreControls, BeforeStartItCapturesEveryJoystickItShows) {
  // Added after SetUp, when the main window already exists, so the dialog has to ask for the
  // connected joysticks when it opens.
  JOYCAPS pad;
  pad.szPname = "Drum pad";
  pad.wNumAxes = 2;
  pad.wNumButtons = 4;
  mm.FurtherJoyCaps[JOYSTICKID2] = pad;
  dlg->Period = 20;
  dlg->Threshold = 300;
  log.Clear();
  int chosen = -1;
  int selected = -1;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    ASSERT_NE(mm.CaptureWindow(), 0u);
    // Both joysticks report to one window; the message number tells which of them it was.
    Joystick(mm.CaptureWindow(), JoyMessage(JOYSTICKID2, MM_JOY1BUTTONDOWN),
             JOY_BUTTON2CHG | JOY_BUTTON2, 0);
    chosen = d.Control<QComboBox>(kMoreControlsJoystick)->currentIndex();
    selected = Selected(d);
  }));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(selected, 1);
  const std::vector<std::string> calls = log.Matching("joy");
  // Four capability queries, then capture and threshold for each of the two joysticks in turn,
  // then two releases at the end.
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_THAT(calls[4], testing::MatchesRegex("joySetCapture\\([0-9]+, 0, 20, 0\\)"));
  EXPECT_EQ(calls[5], "joySetThreshold(0, 300)");
  EXPECT_THAT(calls[6], testing::MatchesRegex("joySetCapture\\([0-9]+, 1, 20, 0\\)"));
  EXPECT_THAT(
      std::vector<std::string>(calls.begin() + 7, calls.end()),
      ElementsAre("joySetThreshold(1, 300)", "joyReleaseCapture(0)", "joyReleaseCapture(1)"));
  EXPECT_THAT(mm.Sent(), IsEmpty());
}

// The counterpart of the two-joystick case: both flags start opposite to what is expected.
TEST_F(MoreControls, WithOneJoystickTheLineShowsAndNoChooser) {
  bool chooserShown = true;
  bool labelShown = false;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    chooserShown = d.Control<QComboBox>(kMoreControlsJoystick)->isVisible();
    labelShown = d.Control<QWidget>(kMoreControlsLabel)->isVisible();
  }));
  EXPECT_FALSE(chooserShown);
  EXPECT_TRUE(labelShown);
}

TEST_F(MoreControls, EnterAndADoubleClickEditToo) {
  std::vector<std::string> titles;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    // Shared by both ways of opening. The kind is changed before the dialog is rejected, so a
    // mapping stored by mistake would differ from the default below.
    const auto cancel = [&](DialogDriver& m) {
      titles.push_back(Text(m, 160));
      m.Click(105);  // Program, then Cancel: nothing changes
      m.Dialog()->reject();
    };
    {
      // Each watch lives in its own block, so the first is gone before the second one waits for
      // its dialog.
      const auto watch = DialogDriver::WhenUp(cancel);
      List(d)->setFocus();
      List(d)->setCurrentItem(List(d)->topLevelItem(1));
      d.Key(Qt::Key_Return);
    }
    {
      const auto watch = DialogDriver::WhenUp(cancel);
      QTreeWidgetItem* item = List(d)->topLevelItem(21);
      // A row outside the visible part cannot be clicked, and row 21 may lie below it.
      List(d)->scrollToItem(item);
      const QPoint at = List(d)->visualItemRect(item).center();
      // The rectangle is in viewport coordinates and the viewport is what receives the mouse
      // events, so the clicks go there and not to the list itself.
      QTest::mouseClick(List(d)->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(List(d)->viewport(), Qt::LeftButton, {}, at);
    }
    d.Click(win::IDC_OK);
  }));
  // The titles prove that both dialogs opened and for which rows: 1 is the R axis and 21 is 20 +
  // 1, Hat Right. The default mappings alone would also pass if nothing had opened.
  EXPECT_THAT(titles, ElementsAre("R Axis", "Hat Right"));
  EXPECT_EQ(dlg->Extra.Axes[1], kDefaultExtraAxis);
  EXPECT_EQ(dlg->Extra.Hat[1], kDefaultExtraButton);
}

// The row shows the accepted edit at once, while the stored mapping has to wait for OK; Escape
// drops the edit and Z keeps its default.
TEST_F(MoreControls, CancelKeepsEveryMappingAsItWas) {
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    const auto edit = DialogDriver::WhenUp([&](DialogDriver& m) {
      m.Click(104);  // Controller
      m.Click(121);  // reverse
      m.Click(1);
    });
    d.Click(kMoreControlsEdit);  // Z, the first row
    EXPECT_EQ(Row(d, 0), "Z Axis | Controller 1 on channel 1, reversed");
    d.Key(Qt::Key_Escape);
  }));
  EXPECT_EQ(dlg->Extra.Axes[0], kDefaultExtraAxis);
}

}  // namespace
