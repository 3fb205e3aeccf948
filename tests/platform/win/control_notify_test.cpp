// What the controls of a dialog tell it: each thing the user does, as a WM_COMMAND with its
// notification code, and nothing the program sets; the names assistive technology reads; the
// track bar, the plot control and enabling a control.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "platform/win/plot.h"
#include "platform/win/plot_widget.h"
#include "platform/win/track_bar.h"
#include "tests/ui/dialog_driver.h"

namespace {

using namespace win;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr int kLow = 201, kFine = 202, kWhole = 203, kSplit = 204, kCurve = 205, kList = 206,
              kPicture = 207;

// The labels and groups shape the results below. A label or group box names the control that
// follows it, so the list is called "Axes", while the plot has its own text. WS_GROUP on Whole
// starts the radio group, and WS_GROUP on the "Curve" label ends it after Split, so the arrow keys
// move between these two buttons.
const DialogTemplate kShapeTemplate{
    "SHAPE",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    200,
    150,
    "",
    nullptr,
    "Shape",
    {
        {ControlClass::Static, -1, "&Low", 4, 4, 30, 8, kChild | SS_LEFT},
        {ControlClass::Edit, kLow, "", 40, 4, 30, 12, kChild | WS_BORDER | WS_TABSTOP},
        {ControlClass::Button, kFine, "&14-bit", 80, 4, 50, 12,
         kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
        {ControlClass::Button, kWhole, "&Whole", 4, 20, 50, 12,
         kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
        {ControlClass::Button, kSplit, "&Split", 60, 20, 50, 12, kChild | BS_AUTORADIOBUTTON},
        {ControlClass::Static, -1, "Curve", 4, 36, 30, 8, kChild | SS_LEFT | WS_GROUP},
        {ControlClass::TrackBar, kCurve, "", 40, 36, 100, 14, kChild | WS_TABSTOP},
        {ControlClass::Button, -1, "Axes", 4, 52, 90, 60, kChild | BS_GROUPBOX},
        {ControlClass::ListBox, kList, "", 8, 62, 82, 46,
         kChild | WS_BORDER | WS_TABSTOP | LBS_NOTIFY},
        {ControlClass::Plot, kPicture, "Picture", 100, 52, 96, 60, kChild},
        {ControlClass::Button, IDC_OK, "&OK", 4, 130, 40, 14,
         kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {ControlClass::Button, IDC_CANCEL, "Cancel", 60, 130, 40, 14,
         kChild | BS_PUSHBUTTON | WS_TABSTOP},
    }};

// Digits only, at most 3 of them.
class Digits : public Validator {
 public:
  // Judges text while it is being typed, so the empty string must pass: find_first_not_of gives
  // npos for it. Only IsValid refuses an empty field.
  bool IsValidInput(const std::string& text) override {
    return text.find_first_not_of("0123456789") == std::string::npos;
  }
  bool IsValid(const std::string& text) override {
    return !text.empty() && text.size() <= 3 && IsValidInput(text);
  }
  // Counts instead of showing a message, so that a refused OK neither blocks the test nor needs an
  // answer.
  void Error() override { ++errors; }
  int errors = 0;
};

// Records the commands it gets: "205 TBN_POSCHANGED 3", the track bar's position after it.
class ShapeDialog : public Dialog {
 public:
  // One entry for WM_COMMAND itself, rather than one for each control, brings the notifications of
  // all the kinds of control to Record in the order they come.
  ShapeDialog()
      : Dialog(nullptr, kShapeTemplate),
        low(this, kLow, 8),
        fine(this, kFine),
        whole(this, kWhole),
        split(this, kSplit),
        curve(this, kCurve),
        list(this, kList),
        picture(this, kPicture) {
    static constexpr ResponseEntry<ShapeDialog> table[] = {
        EvMessage(WM_COMMAND, &ShapeDialog::Record),
    };
    Respond(*this, ResponseTable<ShapeDialog>(table));
    auto digits = std::make_unique<Digits>();
    // The pointer is taken before the move hands the validator over to the edit control. It stays
    // usable after Execute returns, where the tests read its error count.
    validator = digits.get();
    low.SetValidator(std::move(digits));
  }

  Edit low;
  CheckBox fine;
  RadioButton whole;
  RadioButton split;
  TrackBar curve;
  ListBox list;
  Plot picture;
  Digits* validator = nullptr;
  std::vector<std::string> commands;

 protected:
  void SetupWindow() override {
    Dialog::SetupWindow();
    list.AddString("X");
    list.AddString("Y");
    // With a range of -100 to 100, Home leads to -100, and a position of 500 is held at 100.
    curve.SetRange(-100, 100);
  }

 private:
  // WParam holds the control's number and LParam the notification code. A code not listed is
  // recorded as "?", so an unexpected notification shows up in the comparison instead of
  // vanishing. The track bar's position is added for the other controls too, which is why the
  // list's entries end in -100.
  void Record(Message& message) {
    const char* code = "?";
    switch (NotificationCode(message.LParam)) {
      case BN_CLICKED:
        code = "BN_CLICKED";
        break;
      case LBN_SELCHANGE:
        code = "LBN_SELCHANGE";
        break;
      case LBN_DBLCLK:
        code = "LBN_DBLCLK";
        break;
      case EN_CHANGE:
        code = "EN_CHANGE";
        break;
      case TBN_POSCHANGED:
        code = "TBN_POSCHANGED";
        break;
    }
    commands.push_back(std::to_string(message.WParam) + " " + code + " " +
                       std::to_string(curve.GetPos()));
  }
};

// Sets a value in each kind of control that can notify; an empty record at the end means that none
// of these calls came back as a command.
TEST(ControlNotify, WhatTheProgramSetsTellsNothing) {
  ShapeDialog dialog;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    dialog.low.SetText("12");
    dialog.fine.SetCheck(BF_CHECKED);
    dialog.split.SetCheck(BF_CHECKED);
    dialog.curve.SetPos(30);
    dialog.list.SetSelIndex(1);
    EXPECT_EQ(dialog.curve.GetPos(), 30);
    dialog.curve.SetPos(500);
    EXPECT_EQ(dialog.curve.GetPos(), 100) << "kept within the range";
    d.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_THAT(dialog.commands, IsEmpty());
}

// The expected record follows the steps in order. Typing "1x2" leaves "12" with two changes, and
// Backspace makes the third. The check box and the radio button give one click each, the track bar
// three moves and the list two choices.
TEST(ControlNotify, EachThingTheUserDoesIsTold) {
  ShapeDialog dialog;
  std::string low;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    // A known start for the numbers below; being set by the program, it leaves no entry.
    dialog.curve.SetPos(0);
    d.Type(kLow, "1x2");  // the filter refuses x: nothing to tell of it
    d.Key(Qt::Key_Backspace);
    // Read while the dialog is up, because the control objects let go of their controls when it
    // closes.
    low = dialog.low.GetText();
    d.Click(kFine);
    // Focusing Whole tells nothing, so the only radio entry is the one for 204, Split.
    d.Focus(kWhole);
    d.Key(Qt::Key_Down);  // chooses Split
    d.Focus(kCurve);
    // Right adds 1 to give 1, Page Up adds 20 to give 21, and Home goes to the low end, -100.
    d.Key(Qt::Key_Right);
    d.Key(Qt::Key_PageUp);
    d.Key(Qt::Key_Home);
    QTreeWidget* tree = d.Control<QTreeWidget>(kList);
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the tree. It chooses "Y", item 1; Up then chooses "X", item 0, which makes the second
    // LBN_SELCHANGE.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(1)).center());
    d.Focus(kList);
    d.Key(Qt::Key_Up);
    d.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(low, "1");
  EXPECT_THAT(
      dialog.commands,
      ElementsAre("201 EN_CHANGE 0", "201 EN_CHANGE 0", "201 EN_CHANGE 0", "202 BN_CLICKED 0",
                  "204 BN_CLICKED 0", "205 TBN_POSCHANGED 1", "205 TBN_POSCHANGED 21",
                  "205 TBN_POSCHANGED -100", "206 LBN_SELCHANGE -100", "206 LBN_SELCHANGE -100"));
  EXPECT_EQ(dialog.list.GetSelIndex(), -1) << "the dialog's controls are gone";
}

TEST(ControlNotify, ControlsWithoutATextAreNamedByTheLabelBeforeThem) {
  ShapeDialog dialog;
  std::vector<std::string> names;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    // Covers the different sources of a name: a label, whose "&" is dropped, a group box, and the
    // plot's own text. The check box is left without one.
    for (const int id : {kLow, kCurve, kList, kPicture, kFine}) {
      names.push_back(d.Control(id)->accessibleName().toStdString());
    }
    d.Key(Qt::Key_Escape);
  });
  dialog.Execute();
  // The check box says its own text, as Qt reads it.
  EXPECT_THAT(names, ElementsAre("Low", "Curve", "Axes", "Picture", ""));
}

TEST(ControlNotify, APlotControlShowsTheDataItIsGivenAndTakesNoFocus) {
  ShapeDialog dialog;
  PlotData shown;
  // Starts as a policy the plot must not have, so the check cannot pass unless the lambda has run.
  Qt::FocusPolicy focus = Qt::StrongFocus;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    PlotData data;
    data.Lines = {{{0, 0}, {1, 1}}};
    data.Marker = PlotPoint{0.5, 0.5};
    dialog.picture.SetPlot(data);
    auto* plot = dynamic_cast<PlotWidget*>(d.Control(kPicture));
    // Copied out, since the widget belongs to the dialog and the checks come after it has closed.
    shown = plot->Data();
    focus = plot->focusPolicy();
    d.Key(Qt::Key_Escape);
  });
  dialog.Execute();
  EXPECT_EQ(shown.Lines.size(), 1u);
  EXPECT_EQ(shown.Marker, (PlotPoint{0.5, 0.5}));
  EXPECT_EQ(focus, Qt::NoFocus);
  dialog.picture.SetPlot({});  // with the dialog gone, nothing to show it on
}

// A disabled field takes no input and OK does not check it; enabled again, it is checked.
TEST(ControlNotify, ADisabledFieldIsGrayedAndNotValidated) {
  ShapeDialog dialog;
  bool enabledWhileDisabled = true;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    dialog.low.SetText("");
    // The field is empty, which IsValid refuses. OK can therefore end the dialog only if the
    // disabled field is left out of the check.
    dialog.low.EnableWindow(false);
    // Either one being true is a failure: the control object and the Qt widget must agree that the
    // field is disabled.
    enabledWhileDisabled = dialog.low.IsWindowEnabled() || d.Control(kLow)->isEnabled();
    d.Click(IDC_OK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_FALSE(enabledWhileDisabled);
  EXPECT_EQ(dialog.validator->errors, 0);

  ShapeDialog again;
  const auto second = DialogDriver::WhenUp([&](DialogDriver& d) {
    again.low.EnableWindow(false);
    again.low.EnableWindow(true);
    // The field was never filled, so now that it is enabled OK is refused, Error runs once and the
    // dialog stays open. Escape has to end it, and does so without a second check, which keeps the
    // count at 1.
    d.Click(IDC_OK);
    EXPECT_TRUE(d.IsOpen());
    d.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(again.Execute(), IDCANCEL);
  EXPECT_EQ(again.validator->errors, 1);
}

}  // namespace
