/*
 * Opens the joystick resolution dialog by its menu command and checks what it shows, accepts and
 * refuses, and what an OK does to a running capture. Steps passed to Run act on the open dialog;
 * afterwards the tests compare the values kept in dlg, the calls in log and the message boxes in
 * boxes. The fake mm supplies the driver's limits and failures, so these must be set before the
 * command that is to meet them.
 */
#include "ui/resolution_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

#include "platform/win/menu.h"
#include "platform/win/qt_access.h"

#include "tests/ui/dialog_fixture.h"
#include "ui/resource_ids.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ResolutionTest : public DialogTest {
 protected:
  // Sets both fields and confirms; whether the dialog took them.
  bool Confirm(const char* threshold, const char* period) {
    // Stays false if the steps never run, so a dialog that fails to open counts as not confirmed.
    bool closed = false;
    Run(kCommandResolution, [&](DialogDriver& d) {
      SetText(d, 102, threshold);
      SetText(d, 104, period);
      d.Click(1);
      closed = !d.IsOpen();
    });
    return closed;
  }
};

TEST_F(ResolutionTest, OpensWithTheValuesAndTheLabels) {
  dlg->Threshold = 0;
  dlg->Period = 50;
  EXPECT_TRUE(Run(kCommandResolution, [](DialogDriver& d) {
    EXPECT_EQ(d.Dialog()->windowTitle(), "Joystick Resolution");
    EXPECT_EQ(Text(d, 102), "0");
    EXPECT_EQ(Text(d, 104), "50");
    EXPECT_EQ(Text(d, 101), "Movement Threshold");
    EXPECT_EQ(Text(d, 103), "Polling period (ms)");
    EXPECT_EQ(d.FocusedId(), 102);
  }));
  // Opening asks for the capabilities of joystick 0 alone, though a capture covers joysticks 0 to
  // 3.
  EXPECT_THAT(log.Matching("joyGetDevCaps"), ElementsAre("joyGetDevCaps(0)"));
}

TEST_F(ResolutionTest, NoJoystickMeansNoDialog) {
  mm.SetResult("joyGetDevCaps", JOYERR_UNPLUGGED);
  const auto threshold = dlg->Threshold;
  EXPECT_FALSE(Run(kCommandResolution, [](DialogDriver&) {}));
  EXPECT_EQ(dlg->Threshold, threshold);
  EXPECT_THAT(boxes.Boxes, IsEmpty());
}

TEST_F(ResolutionTest, TheLimitsComeFromTheDriverOnEveryCommand) {
  struct Case {
    std::uint16_t min;
    std::uint16_t max;
    const char* period;
    bool accepted;
  };
  // Both limits are inclusive, and empty text is refused like a number out of range. With reversed
  // limits such as 20 to 10 nothing fits: 15 is below 20, and 20 is above 10.
  const Case cases[] = {
      {1, 1000, "1", true},      {1, 1000, "1000", true}, {1, 1000, "0", false},
      {1, 1000, "1001", false},  {1, 1000, "", false},    {10, 20, "9", false},
      {10, 20, "15", true},      {20, 10, "15", false},   {20, 10, "20", false},
      {0, 65535, "65535", true},
  };
  for (const Case& c : cases) {
    // The limits change between commands on the same dlg. Limits remembered from the first case, 1
    // to 1000, would wrongly accept 9 when the driver says 10 to 20.
    mm.JoyCaps.wPeriodMin = c.min;
    mm.JoyCaps.wPeriodMax = c.max;
    // Boxes accumulate over the loop; without clearing, the count of one would fail from the
    // second refusal on.
    boxes.Boxes.clear();
    EXPECT_EQ(Confirm("0", c.period), c.accepted) << c.min << ".." << c.max << " " << c.period;
    if (!c.accepted) {
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes[0].Text, "Value is not in the range " + std::to_string(c.min) + " to " +
                                         std::to_string(c.max) + ".");
    }
  }
}

TEST_F(ResolutionTest, TheThresholdIsUnsigned16Bits) {
  // 32768 is the first value that a signed 16-bit field would turn negative, as -32768; reopening
  // the dialog checks that the text is unsigned too.
  EXPECT_TRUE(Confirm("32768", "50"));
  EXPECT_EQ(dlg->Threshold, 32768);
  Run(kCommandResolution, [](DialogDriver& d) { EXPECT_EQ(Text(d, 102), "32768"); });
  EXPECT_TRUE(Confirm("65535", "50"));
  EXPECT_EQ(dlg->Threshold, 65535);
  // 65536 needs a 17th bit and would wrap to 0 if stored, so it must be refused and 65535 kept.
  EXPECT_FALSE(Confirm("65536", "50"));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Value is not in the range 0 to 65535.");
  EXPECT_EQ(dlg->Threshold, 65535);
}

TEST_F(ResolutionTest, TheThresholdIsValidatedBeforeThePeriod) {
  // A single box with the threshold's range shows that checking stops at the first refusal.
  EXPECT_FALSE(Confirm("70000", "0"));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Value is not in the range 0 to 65535.");
}

TEST_F(ResolutionTest, NeitherFieldTakesAMinusOrAnEighthCharacter) {
  Run(kCommandResolution, [](DialogDriver& d) {
    for (int field : {102, 104}) {
      SetText(d, field, "");
      d.Focus(field);
      // Typed as key events into an emptied field: the leading minus is dropped, seven digits fill
      // the field, and the rest finds no room.
      QTest::keyClicks(d.Control(field), "-1234567-8");
      EXPECT_EQ(Text(d, field), "1234567");
    }
  });
}

TEST_F(ResolutionTest, OkWhileCapturedCapturesAgainEvenUnchanged) {
  Command(kCommandStart);
  // Drops the calls made by Start, so that what follows is the recapture alone.
  log.Clear();
  EXPECT_TRUE(Confirm("0", "50"));
  const std::string window = std::to_string(dlg->Handle());
  // All four joysticks are released before the first is captured again, and each threshold is set
  // right after its own capture.
  EXPECT_THAT(log.Matching("joy"),
              ElementsAre("joyGetDevCaps(0)", "joyReleaseCapture(0)", "joyReleaseCapture(1)",
                          "joyReleaseCapture(2)", "joyReleaseCapture(3)",
                          "joySetCapture(" + window + ", 0, 50, 1)", "joySetThreshold(0, 0)",
                          "joySetCapture(" + window + ", 1, 50, 1)", "joySetThreshold(1, 0)",
                          "joySetCapture(" + window + ", 2, 50, 1)", "joySetThreshold(2, 0)",
                          "joySetCapture(" + window + ", 3, 50, 1)", "joySetThreshold(3, 0)"))
      << "all four joysticks";
  EXPECT_TRUE(dlg->Capturing);
}

TEST_F(ResolutionTest, TheNewValuesGoToTheNewCapture) {
  Command(kCommandStart);
  log.Clear();
  EXPECT_TRUE(Confirm("300", "10"));
  const std::string window = std::to_string(dlg->Handle());
  EXPECT_THAT(log.Matching("joySet"),
              ElementsAre("joySetCapture(" + window + ", 0, 10, 1)", "joySetThreshold(0, 300)",
                          "joySetCapture(" + window + ", 1, 10, 1)", "joySetThreshold(1, 300)",
                          "joySetCapture(" + window + ", 2, 10, 1)", "joySetThreshold(2, 300)",
                          "joySetCapture(" + window + ", 3, 10, 1)", "joySetThreshold(3, 300)"));
}

TEST_F(ResolutionTest, AFailedRecaptureLeavesTheJoystickFree) {
  Command(kCommandStart);
  // Set only after Start, so the first capture succeeds and just the recapture fails. The dialog
  // still closes, since the values themselves were valid.
  mm.SetResult("joySetCapture", JOYERR_UNPLUGGED);
  EXPECT_TRUE(Confirm("0", "50"));
  EXPECT_FALSE(dlg->Capturing);
  auto* start = win::MenuItemAction(win::GetMenu(dlg->Handle()), kCommandStart);
  auto* stop = win::MenuItemAction(win::GetMenu(dlg->Handle()), kCommandStop);
  EXPECT_TRUE(start->isEnabled());
  EXPECT_FALSE(stop->isEnabled());
}

TEST_F(ResolutionTest, OkWhileFreeAndCancelWhileCapturedTouchNoCapture) {
  log.Clear();
  EXPECT_TRUE(Confirm("5", "60"));
  EXPECT_THAT(log.Matching("joySet"), IsEmpty());
  EXPECT_EQ(dlg->Period, 60);
  Command(kCommandStart);
  log.Clear();
  Run(kCommandResolution, [](DialogDriver& d) {
    SetText(d, 104, "70");
    d.Key(Qt::Key_Escape);
  });
  // Compares the whole log, so a cancelled dialog may add nothing beyond the query made on
  // opening.
  EXPECT_THAT(log.Entries(), ElementsAre("joyGetDevCaps(0)"));
  EXPECT_EQ(dlg->Period, 60);
  EXPECT_TRUE(dlg->Capturing);
}

TEST_F(ResolutionTest, AStoredPeriodOutsideTheLimitsIsShownAndMustBeCorrected) {
  // Assigned directly, bypassing the dialog's range check. An unchanged OK is then refused with
  // the focus on the period, while Cancel still leaves with 5000 kept.
  dlg->Period = 5000;
  Run(kCommandResolution, [](DialogDriver& d) {
    EXPECT_EQ(Text(d, 104), "5000");
    d.Click(1);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.FocusedId(), 104);
    d.Click(2);
  });
  EXPECT_EQ(dlg->Period, 5000);
}

TEST_F(ResolutionTest, Screenshot) {
  // QPixmap::save does not create missing folders, so the path has to exist first.
  QDir().mkpath(VELVIX_SCREENSHOT_DIR);
  Run(kCommandResolution, [](DialogDriver& d) {
    EXPECT_TRUE(d.Dialog()->grab().save(QString(VELVIX_SCREENSHOT_DIR) + "/joyres.png"));
  });
}

}  // namespace
