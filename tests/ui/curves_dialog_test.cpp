// "&Curves and Ranges...": the axes of joystick 1 with their shapes, found by touching them,
// edited in checked fields and a slider, drawn as a picture with the stick's dot, applied on OK
// and saved as exactly the keys that changed; on fakes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTreeWidget>

#include <algorithm>

#include "core/midi_encoding.h"
#include "platform/win/dialog.h"
#include "platform/win/menu.h"
#include "platform/win/plot_widget.h"
#include "platform/win/qt_access.h"
#include "tests/qt/qt_wait.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/resource_ids.h"
#include "ui/shape_picture.h"
#include "ui/shape_summary.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Writes = std::vector<std::pair<std::string, std::string>>;

constexpr MoveMsg kCc11{kEventController, 0, 11, 0};

struct SummaryRow {
  MoveMsg mapping;
  AxisShape shape;
  const char* summary;
};

TEST(ShapeSummary, SaysTheKindTheRangeAndWhatIsShaped) {
  const SummaryRow rows[] = {
      {{kEventController, 0, 1, 0}, {}, "Controller 1, 0\u2013127"},
      {kCc11,
       {.Low = 20, .High = 100, .Dead = 2000, .Curve = 30, .Mode = AxisMode::FromCentre},
       "Controller 11, 20\u2013100, dead zone 2000, curve +30, from the centre"},
      {{kEventPitchBend, 0, 0, 1},
       {.Mode = AxisMode::Split},
       "Pitch Bend, 0\u201316383, split, reversed"},
      {{kEventController, 0, 7, 0}, {.Fine = true}, "Controller 7, 14-bit, 0\u201316383"},
      {{kEventProgram, 0, 7, 0}, {.Fine = true}, "Program, 0\u2013127"},
      {kCc11, {.Edge = 500, .Curve = -45}, "Controller 11, 0\u2013127, edges 500, curve -45"},
      {{kEventController, 0, 1, 0},
       {.Mode = AxisMode::Split, .Data2 = 74},
       "Controller 1, 0\u2013127, split into 1 and 74"},
      {{kEventNone, 0, 1, 0}, {.Curve = 10}, "None, 0\u2013127, curve +10"},
      // What only the profile can hold is shown as it is.
      {kCc11, {.Low = -5, .High = 500}, "Controller 11, -5\u2013500"},
  };
  for (const SummaryRow& row : rows) {
    EXPECT_EQ(ShapeSummary(row.mapping, row.shape), row.summary);
  }
}

TEST(ShapePicture, DrawsEachSlotOverTheWholeTravelWithTheZonesShaded) {
  const win::PlotData straight = ShapePicture(kCc11, {});
  EXPECT_EQ(straight.XMax, 65535);
  EXPECT_EQ(straight.YMax, 127);
  EXPECT_THAT(straight.Shaded, IsEmpty());
  ASSERT_EQ(straight.Lines.size(), 1u);
  EXPECT_EQ(straight.Lines[0].front(), (win::PlotPoint{0, 0}));
  EXPECT_EQ(straight.Lines[0].back(), (win::PlotPoint{65535, 127}));
  for (const win::PlotPoint& point : straight.Lines[0]) {
    ASSERT_EQ(point.Y, MakeMoveMsg(static_cast<std::uint16_t>(point.X), kCc11) >> 16) << point.X;
  }

  const win::PlotData split = ShapePicture({kEventPitchBend, 0, 0, 0},
                                           {.Dead = 2000, .Edge = 40000, .Mode = AxisMode::Split});
  EXPECT_EQ(split.YMax, 16383);
  EXPECT_THAT(split.Shaded, ElementsAre(win::PlotSpan{0, 32767}, win::PlotSpan{30768, 34768},
                                        win::PlotSpan{32768, 65535}));
  ASSERT_EQ(split.Lines.size(), 2u);
  EXPECT_EQ(split.Lines[0].back().Y, 16383);
  EXPECT_EQ(split.Lines[1].front().Y, 16383);

  // A dead zone's rims are drawn where the line leaves the centre, not a sample away.
  const win::PlotData dead = ShapePicture(kCc11, {.Dead = 10000});
  const auto rim = std::find(dead.Lines[0].begin(), dead.Lines[0].end(), win::PlotPoint{22767, 63});
  EXPECT_NE(rim, dead.Lines[0].end());
}

TEST(ShapePicture, TheMarkerSitsOnTheSlotInPlay) {
  const AxisShape split{.Mode = AxisMode::Split, .Data2 = 2};
  EXPECT_EQ(ShapeMarker(0, kCc11, split), (win::PlotPoint{0, 127}));
  EXPECT_EQ(ShapeMarker(49152, kCc11, split), (win::PlotPoint{49152, 64}));
  EXPECT_EQ(ShapeMarker(16384, kCc11, {}), (win::PlotPoint{16384, 32}));
  EXPECT_EQ(ShapeMarker(16384, {kEventController, 0, 11, 1}, {}), (win::PlotPoint{16384, 95}));
}

// The main window on fakes, its joystick a gamepad with six axes; Z mapped to controller 11.
class Curves : public DialogTest {
 protected:
  void SetUp() override {
    mm.JoyCaps.wNumAxes = 6;
    mm.JoyCaps.wNumButtons = 16;
    DialogTest::SetUp();
    dlg->Extra.Axes[0] = kCc11;
  }

  static QTreeWidget* List(DialogDriver& d) { return d.Control<QTreeWidget>(kCurvesList); }
  static win::PlotWidget* Picture(DialogDriver& d) {
    return dynamic_cast<win::PlotWidget*>(d.Control(kCurvesPicture));
  }
  static int Selected(DialogDriver& d) {
    const auto selected = List(d)->selectedItems();
    return selected.isEmpty() ? -1 : List(d)->indexOfTopLevelItem(selected.front());
  }
  static std::string Row(DialogDriver& d, int row) {
    QTreeWidgetItem* item = List(d)->topLevelItem(row);
    return (item->text(0) + " | " + item->text(1)).toStdString();
  }
  // The colour the picture shows at a point of its plot.
  static QColor PixelAt(DialogDriver& d, const win::PlotPoint& point) {
    const QImage shot = Picture(d)->grab().toImage();
    return shot.pixelColor(Picture(d)->ToWidget(point).toPoint());
  }
  static void Joystick(win::HWND window, std::uint16_t message, std::uint32_t lParam) {
    ASSERT_TRUE(win::PostMessage(window, message, 0, lParam));
    ProcessPendingEvents();
  }
  // A click on a check box's box, which is where a click counts, whatever the width of the
  // control beyond its text.
  static void ClickBox(DialogDriver& d, int id) {
    QWidget* box = d.Control(id);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
  }
  static void Retype(DialogDriver& d, int id, const QString& text) {
    d.Control<QLineEdit>(id)->selectAll();
    d.Type(id, text);
  }
  Writes ShapeWrites() {
    dlg.reset();  // closing the main window saves
    Writes writes;
    for (const auto& [key, text] : profile.Written()) {
      for (const char* suffix : {"Low", "High", "Dead", "Edge", "Curve", "Mode", "Data2", "Fine"}) {
        if (key.size() > 1 && key.substr(1) == suffix) {
          writes.emplace_back(key, text);
        }
      }
    }
    return writes;
  }
};

TEST_F(Curves, ListsTheAxesTheJoystickHasWithTheirShapes) {
  mm.JoyCaps.wNumAxes = 3;
  dlg->Shaping.Shapes[1] = {.Dead = 1000, .Curve = -20, .Fine = true};
  std::vector<std::string> rows;
  std::string caption;
  std::vector<std::string> fields;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    caption = d.Dialog()->windowTitle().toStdString();
    for (int row = 0; row < List(d)->topLevelItemCount(); ++row) {
      rows.push_back(Row(d, row));
    }
    List(d)->setFocus();
    d.Key(Qt::Key_Down);  // Y
    for (const int id : {kCurvesLow, kCurvesHigh, kCurvesDead, kCurvesEdge, kCurvesCurve}) {
      fields.push_back(Text(d, id));
    }
    fields.push_back(std::to_string(d.Control<QSlider>(kCurvesCurveSlider)->value()));
  }));
  EXPECT_EQ(caption, "Curves and Ranges");
  EXPECT_THAT(rows, ElementsAre("X Axis | Controller 1, 0\u2013127",
                                "Y Axis | Pitch Bend, 0\u201316383, dead zone 1000, curve -20, "
                                "reversed",
                                "Z Axis | Controller 11, 0\u2013127"));
  EXPECT_THAT(fields, ElementsAre("0", "16383", "1000", "0", "-20", "-20"));
}

// The issue of the whole dialog: a touch selects the axis, its shape is edited, the picture
// changes with it, and after OK the next move sends the shaped value.
TEST_F(Curves, TouchEditSeeTheChangeAndTheNextMoveSendsIt) {
  Command(202);  // an output open
  Command(kCommandStart);
  int selected = -1;
  bool centreWasMidway = false;
  bool centreNowLow = false;
  bool dotFollows = false;
  std::string row;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    Joystick(dlg->Handle(), MM_JOY1ZMOVE, 0);
    Joystick(dlg->Handle(), MM_JOY1ZMOVE, 60000);  // a quarter and more: Z is touched
    selected = Selected(d);
    Joystick(dlg->Handle(), MM_JOY1ZMOVE, 32768);  // and let go: the dot at the centre
    centreWasMidway = PixelAt(d, {32768, 64}) == Picture(d)->palette().color(QPalette::Highlight);
    Retype(d, kCurvesLow, "20");
    Retype(d, kCurvesHigh, "100");
    d.Click(kCurvesFirstMode + 1);  // from the centre
    centreNowLow = PixelAt(d, {32768, 20}) == Picture(d)->palette().color(QPalette::Highlight);
    Joystick(dlg->Handle(), MM_JOY1ZMOVE, 0);
    dotFollows = PixelAt(d, {0, 100}) == Picture(d)->palette().color(QPalette::Highlight);
    row = Row(d, 2);
    d.Click(win::IDC_OK);
  }));
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(centreWasMidway);
  EXPECT_TRUE(centreNowLow);
  EXPECT_TRUE(dotFollows);
  EXPECT_EQ(row, "Z Axis | Controller 11, 20\u2013100, from the centre");
  EXPECT_EQ(dlg->Shaping.Shapes[2],
            (AxisShape{.Low = 20, .High = 100, .Mode = AxisMode::FromCentre}));

  // While the dialog was open Z played unshaped: B0 0B 00, 75, 40, 00.
  EXPECT_THAT(mm.Sent(), ElementsAre(0x00000BB0u, 0x00750BB0u, 0x00400BB0u, 0x00000BB0u));
  Joystick(dlg->Handle(), MM_JOY1ZMOVE, 32768);
  EXPECT_EQ(mm.Sent().back(), 0x00140BB0u);  // B0 0B 14: Low, 20
}

TEST_F(Curves, CancelChangesNothing) {
  const auto shapes = dlg->Shaping.Shapes;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    Retype(d, kCurvesDead, "3000");
    d.Focus(kCurvesCurveSlider);
    d.Key(Qt::Key_End);
    d.Click(kCurvesFirstMode + 2);
    ClickBox(d, kCurvesFine);
    List(d)->setFocus();
    d.Key(Qt::Key_Down);
    Retype(d, kCurvesEdge, "99999");  // does not pass: Cancel does not mind
    d.Key(Qt::Key_Escape);
  }));
  EXPECT_EQ(dlg->Shaping.Shapes, shapes);
  EXPECT_THAT(ShapeWrites(), IsEmpty());
}

// OK without a change writes nothing; a change writes its key alone, also when it took a
// detour, and an unset High that was only shown stays unset.
TEST_F(Curves, TheKeysWrittenAfterOkAreExactlyTheChangedOnes) {
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) { d.Click(win::IDC_OK); }));
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    List(d)->setFocus();
    d.Key(Qt::Key_Down);  // Y
    Retype(d, kCurvesDead, "2500");
    d.Focus(kCurvesCurveSlider);
    d.Key(Qt::Key_Right);
    d.Key(Qt::Key_Right);
    d.Key(Qt::Key_Left);
    d.Key(Qt::Key_Left);
    d.Key(Qt::Key_PageUp);  // +20
    List(d)->setFocus();
    d.Key(Qt::Key_Down);  // Z
    d.Focus(kCurvesFine);
    d.Key(Qt::Key_Space);
    d.Key(Qt::Key_Space);
    d.Key(Qt::Key_Space);
    d.Click(win::IDC_OK);
  }));
  EXPECT_EQ(dlg->Shaping.Shapes[1], (AxisShape{.Dead = 2500, .Curve = 20}));
  EXPECT_EQ(dlg->Shaping.Shapes[2], (AxisShape{.Fine = true}));
  EXPECT_EQ(ShapeWrites(), (Writes{{"YDead", "2500"}, {"YCurve", "20"}, {"ZFine", "1"}}));
}

// Each field is checked as the other dialogs check theirs, Low and High against the kind's
// range, which 14-bit pairs widen; the fields a shape cannot use are grayed.
TEST_F(Curves, FieldsAreRangeCheckedAndGrayedWhereTheyDoNotApply) {
  std::vector<std::string> reported;
  std::vector<bool> enabled;
  std::string highAfterFine;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    const auto dataAndFine = [&] {
      enabled.push_back(d.Control(kCurvesData2)->isEnabled());
      enabled.push_back(d.Control(kCurvesFine)->isEnabled());
    };
    dataAndFine();  // X, a Controller: 14-bit, no split
    Retype(d, kCurvesLow, "200");
    d.Click(win::IDC_OK);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusedId(), kCurvesLow);
    Retype(d, kCurvesLow, "100");
    ClickBox(d, kCurvesFine);
    highAfterFine = Text(d, kCurvesHigh);
    Retype(d, kCurvesLow, "200");
    d.Click(kCurvesFirstMode + 2);
    dataAndFine();
    Retype(d, kCurvesCurve, "-150");
    d.Key(Qt::Key_Tab);
    EXPECT_EQ(d.FocusedId(), kCurvesCurve);
    Retype(d, kCurvesCurve, "-15");
    Retype(d, kCurvesData2, "128");
    d.Click(win::IDC_OK);
    EXPECT_TRUE(d.IsOpen());
    Retype(d, kCurvesData2, "74");
    List(d)->setFocus();
    d.Key(Qt::Key_Down);  // Y, Pitch Bend: neither
    dataAndFine();
    d.Click(kCurvesFirstMode + 2);
    dataAndFine();
    for (const auto& box : boxes.Boxes) {
      reported.push_back(box.Text);
    }
    d.Click(win::IDC_OK);
  }));
  // OK with Low at 200, Tab out of Curve, OK with Data2 at 128.
  EXPECT_THAT(reported, ElementsAre("Value is not in the range 0 to 127.",
                                    "Value is not in the range -100 to 100.",
                                    "Value is not in the range 0 to 127."));
  EXPECT_EQ(highAfterFine, "16383");
  EXPECT_THAT(enabled, ElementsAre(false, true, true, true, false, false, false, false));
  EXPECT_EQ(
      dlg->Shaping.Shapes[0],
      (AxisShape{.Low = 200, .Curve = -15, .Mode = AxisMode::Split, .Data2 = 74, .Fine = true}));
  EXPECT_EQ(dlg->Shaping.Shapes[1], (AxisShape{.Mode = AxisMode::Split}));
}

// While a field does not pass its check, neither the list nor a touch takes the edit elsewhere.
TEST_F(Curves, AFailingFieldKeepsItsAxis) {
  int afterClick = -1;
  int afterTouch = -1;
  std::string low;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    Retype(d, kCurvesLow, "999");
    QTest::mouseClick(List(d)->viewport(), Qt::LeftButton, {},
                      List(d)->visualItemRect(List(d)->topLevelItem(2)).center());
    afterClick = Selected(d);
    Joystick(mm.CaptureWindow(), MM_JOY1MOVE, 0);
    Joystick(mm.CaptureWindow(), MM_JOY1MOVE, 60000u << 16);  // Y touched
    afterTouch = Selected(d);
    low = Text(d, kCurvesLow);
  }));
  EXPECT_EQ(afterClick, 0);
  EXPECT_EQ(afterTouch, 0);
  EXPECT_EQ(low, "999");
  ASSERT_FALSE(boxes.Boxes.empty());
  EXPECT_EQ(boxes.Boxes[0].Text, "Value is not in the range 0 to 127.");
}

// The whole dialog by the keyboard: Tab through every field in order, the list's arrows choose
// the axis, the slider's keys bend the curve, Space checks, Enter is OK.
TEST_F(Curves, WorksFromTheKeyboardAlone) {
  std::vector<int> stops;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    List(d)->setFocus();
    for (int i = 0; i < 12; ++i) {
      stops.push_back(d.FocusedId());
      d.Key(Qt::Key_Tab);
    }
    List(d)->setFocus();
    d.Key(Qt::Key_Down);
    d.Key(Qt::Key_Down);  // Z
    d.Key(Qt::Key_Tab);
    d.Key(Qt::Key_Tab);
    d.Key(Qt::Key_Tab);  // Dead zone
    d.Key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), "500");
    d.Key(Qt::Key_Tab);
    d.Key(Qt::Key_Tab);
    d.Key(Qt::Key_Tab);  // the slider
    d.Key(Qt::Key_Home);
    d.Key(Qt::Key_Tab);  // the modes: Whole travel
    d.Key(Qt::Key_Down);
    d.Key(Qt::Key_Tab);  // 14-bit pairs
    d.Key(Qt::Key_Space);
    d.Key(Qt::Key_Return);
  }));
  EXPECT_THAT(stops, ElementsAre(kCurvesList, kCurvesLow, kCurvesHigh, kCurvesDead, kCurvesEdge,
                                 kCurvesCurve, kCurvesCurveSlider, kCurvesFirstMode, kCurvesFine,
                                 win::IDC_OK, win::IDC_CANCEL, kCurvesList));
  EXPECT_EQ(dlg->Shaping.Shapes[2],
            (AxisShape{.Dead = 500, .Curve = -100, .Mode = AxisMode::FromCentre, .Fine = true}));
}

TEST_F(Curves, EveryFieldHasAnAccessibleName) {
  std::vector<std::string> names;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    for (const int id : {kCurvesList, kCurvesLow, kCurvesHigh, kCurvesDead, kCurvesEdge,
                         kCurvesCurve, kCurvesCurveSlider, kCurvesData2, kCurvesPicture}) {
      names.push_back(d.Control(id)->accessibleName().toStdString());
    }
    for (const int id :
         {kCurvesFirstMode, kCurvesFirstMode + 1, kCurvesFirstMode + 2, kCurvesFine}) {
      names.push_back(d.Control<QAbstractButton>(id)->text().remove('&').toStdString());
    }
  }));
  EXPECT_THAT(names, ElementsAre("Press or move an axis on the joystick to find its row.", "Low",
                                 "High", "Dead zone", "Edge", "Curve", "Curve", "Second number",
                                 "Value sent against stick position", "Whole travel",
                                 "From the centre", "Split at the centre", "14-bit pairs"));
}

// With the joystick free the dialog captures it for itself, every axis every period, and lets it
// go when it ends; X's dot follows the stick, and nothing is sent.
TEST_F(Curves, CapturesAFreeJoystickAndTheDotFollowsTheStick) {
  dlg->Period = 20;
  Command(202);
  log.Clear();
  bool dotAtTheEnd = false;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    ASSERT_NE(mm.CaptureWindow(), 0u);
    EXPECT_FALSE(Picture(d)->Data().Marker.has_value());
    Joystick(mm.CaptureWindow(), MM_JOY1MOVE, 65535);
    dotAtTheEnd = Picture(d)->Data().Marker == win::PlotPoint{65535, 127};
  }));
  EXPECT_TRUE(dotAtTheEnd);
  EXPECT_THAT(
      log.Matching("joy"),
      ElementsAre("joyGetDevCaps(0)", "joyGetDevCaps(1)", "joyGetDevCaps(2)", "joyGetDevCaps(3)",
                  testing::MatchesRegex("joySetCapture\\([0-9]+, 0, 20, 0\\)"),
                  "joySetThreshold(0, 0)", "joyReleaseCapture(0)"));
  EXPECT_THAT(mm.Sent(), IsEmpty());
}

}  // namespace

namespace {

// A second joystick connected, a pad of two axes, both captured by the main window: the chooser
// names both; touching joystick 2's Y chooses it and its row; a shape edited there applies to
// joystick 2 alone on OK.
TEST_F(Curves, ASecondJoysticksAxesAreChosenAndShapedOnTheirOwn) {
  JOYCAPS pad;
  pad.szPname = "Pad";
  pad.wNumAxes = 2;
  pad.wNumButtons = 4;
  mm.FurtherJoyCaps[JOYSTICKID2] = pad;
  Command(202);
  Command(kCommandStart);
  Joystick(dlg->Handle(), JoyMessage(JOYSTICKID2, MM_JOY1MOVE), 32768u << 16 | 32768);
  std::vector<std::string> items;
  std::vector<int> chosen;
  int selected = -1;
  std::vector<std::string> rows;
  bool chooserShown = false;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    auto* chooser = d.Control<QComboBox>(kCurvesJoystick);
    chooserShown = chooser->isVisible();
    for (int item = 0; item < chooser->count(); ++item) {
      items.push_back(chooser->itemText(item).toStdString());
    }
    chosen.push_back(chooser->currentIndex());
    Joystick(dlg->Handle(), JoyMessage(JOYSTICKID2, MM_JOY1MOVE), 0u << 16 | 32768);  // its Y
    chosen.push_back(chooser->currentIndex());
    selected = Selected(d);
    Retype(d, kCurvesDead, "3000");
    for (int row = 0; row < List(d)->topLevelItemCount(); ++row) {
      rows.push_back(Row(d, row));
    }
    d.Click(win::IDC_OK);
  }));
  EXPECT_TRUE(chooserShown);
  EXPECT_THAT(items,
              ElementsAre(testing::StartsWith("Joystick 1 \u2013 "), "Joystick 2 \u2013 Pad"));
  EXPECT_THAT(chosen, ElementsAre(0, 1));
  EXPECT_EQ(selected, 1);
  EXPECT_THAT(
      rows, ElementsAre("X Axis | None, 0\u2013127", "Y Axis | None, 0\u2013127, dead zone 3000"));
  EXPECT_EQ(dlg->Shaping.Shapes[1].Dead, 0) << "joystick 1's Y as it was";
}

// Under the main window's capture the dialog starts from where X and Y stood at its last move:
// the dot is there at once, and one move of Y away from there is a touch.
TEST_F(Curves, UnderTheCaptureItKnowsWhereXAndYStand) {
  Command(202);
  Command(kCommandStart);
  Joystick(dlg->Handle(), MM_JOY1MOVE, 32768u << 16 | 65535);
  std::optional<win::PlotPoint> dot;
  int selected = -1;
  EXPECT_TRUE(Run(kCommandCurves, [&](DialogDriver& d) {
    dot = Picture(d)->Data().Marker;
    Joystick(dlg->Handle(), MM_JOY1MOVE, 0u << 16 | 65535);
    selected = Selected(d);
  }));
  EXPECT_EQ(dot, (win::PlotPoint{65535, 127}));
  EXPECT_EQ(selected, 1);
}

}  // namespace
