/*
 * Runs StartCapture, StopCapture and ReleaseAtDestruction against a recording driver and compares
 * the driver calls, the Capturing flag and the enabled state of the Start (300) and Stop (400)
 * items with what is expected. Failures are set up by call name, with SetResult or QueueResults,
 * before the Start they affect. Standard error is captured around a Start to read the line it
 * prints. Where a test has several steps, it clears the log between them so that the expected list
 * covers the last step alone.
 */
#include "ui/joystick_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>

#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "tests/fakes/recording_mm_system.h"
#include "tests/ui/devices_window.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Only a Start that finds no joystick says so; one that works, or fails otherwise, is silent.
TEST(NoJoystickLine, IsOneLineThatSaysWhatToDo) {
  const std::string line = kNoJoystickLine;
  // The first newline is also the last character, which proves both that the line ends and that
  // there is just one.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_NE(line.find("no joystick found"), std::string::npos);
  EXPECT_NE(line.find("VELVIX_VIRTUAL_JOYSTICK="), std::string::npos);
}

class JoystickCaptureTest : public testing::Test {
 protected:
  // The period and threshold set here are the defaults of Captures(), and the 20 is also written
  // out in Capture(); change them together.
  void SetUp() override {
    ASSERT_TRUE(window.Create());
    window.State.Period = 20;
    window.State.Threshold = 512;
  }

  bool Enabled(std::uint16_t id) const {
    return win::MenuItemAction(win::GetMenu(window.Handle()), id)->isEnabled();
  }

  win::Message Command(std::uint16_t id) const { return {win::WM_COMMAND, id, 0, 0}; }

  // The parameter hides the fixture's window member, so callers pass the handle. The 0 is joystick
  // 1, as the driver counts from 0.
  std::string Capture(std::uint32_t window) const {
    return "joySetCapture(" + std::to_string(window) + ", 0, 20, 1)";
  }
  // What a Start asks of the joysticks, joystick 1 first, then joysticks 2 to 4 with the same
  // period and threshold; and what a Stop asks.
  std::vector<std::string> Captures(std::uint16_t period = 20, std::uint16_t threshold = 512) {
    // Each joystick adds a pair, capture then threshold: joySetCapture(handle, 0, 20, 1),
    // joySetThreshold(0, 512), then the same for id 1 and so on. The order matters, since
    // ElementsAreArray compares position by position.
    std::vector<std::string> calls;
    for (int joyId = 0; joyId < JOY_MAXJOYSTICKS; ++joyId) {
      calls.push_back("joySetCapture(" + std::to_string(window.Handle()) + ", " +
                      std::to_string(joyId) + ", " + std::to_string(period) + ", 1)");
      calls.push_back("joySetThreshold(" + std::to_string(joyId) + ", " +
                      std::to_string(threshold) + ")");
    }
    return calls;
  }
  static std::vector<std::string> Releases() {
    return {"joyReleaseCapture(0)", "joyReleaseCapture(1)", "joyReleaseCapture(2)",
            "joyReleaseCapture(3)"};
  }

  // The recorder is declared before the window because the window's initializer uses it.
  RecordingMmSystem mm;
  DevicesWindow window{mm};
};

TEST_F(JoystickCaptureTest, StartCapturesSetsTheThresholdAndSwapsTheItems) {
  auto start = Command(300);
  window.Capture.StartCapture(start);
  EXPECT_EQ(start.Result, 1);
  EXPECT_THAT(mm.Calls(), ElementsAreArray(Captures()));
  EXPECT_TRUE(window.State.Capturing);
  EXPECT_FALSE(Enabled(300));
  EXPECT_TRUE(Enabled(400));
}

TEST_F(JoystickCaptureTest, OnlyAMissingJoystickIsReported) {
  // JOYERR_PARMS stays silent here because the period of 20 lies within the driver's limits; only
  // a period outside them is reported.
  for (const MMRESULT result : {MMSYSERR_NOERROR, JOYERR_NOCANDO, JOYERR_PARMS}) {
    mm.SetResult("joySetCapture", result);
    auto start = Command(300);
    auto stop = Command(400);
    testing::internal::CaptureStderr();
    window.Capture.StartCapture(start);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << result;
    // Without this Stop the successful first pass would leave the joystick captured, and the next
    // Start would return without trying the next result.
    window.Capture.StopCapture(stop);
  }
}

TEST_F(JoystickCaptureTest, AFailedStartChangesNothingVisibleButSetsTheThreshold) {
  mm.SetResult("joySetCapture", JOYERR_UNPLUGGED);
  auto start = Command(300);
  testing::internal::CaptureStderr();
  window.Capture.StartCapture(start);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoJoystickLine);
  EXPECT_EQ(start.Result, 1);
  EXPECT_THAT(mm.Calls(), ElementsAreArray(Captures())) << "joysticks 2 to 4 all the same";
  EXPECT_FALSE(window.State.Capturing);
  EXPECT_TRUE(Enabled(300));
  EXPECT_FALSE(Enabled(400));
}

// A period the driver refuses gets one line naming it and the driver's limits; the window stays
// as a failed Start leaves it.
TEST_F(JoystickCaptureTest, APeriodOutsideTheDriversLimitsIsReported) {
  const std::string line =
      " is outside the joystick's polling periods, 1 to 1000 ms, so Start captures nothing; set "
      "one in Sett. > Resolution\n";
  struct Case {
    std::uint16_t period;
    std::string said;
  };
  // The values sit on both sides of each limit: 0 and 1001 are just outside and reported, 1 and
  // 1000 just inside and silent.
  const Case cases[] = {
      {0, "velvix: Period=0" + line},
      {1001, "velvix: Period=1001" + line},
      {5000, "velvix: Period=5000" + line},
      {65535, "velvix: Period=65535" + line},
      {1, ""},  // refused for another reason: silent
      {1000, ""},
  };
  mm.SetResult("joySetCapture", JOYERR_PARMS);
  for (const Case& c : cases) {
    window.State.Period = c.period;
    mm.Log().Clear();
    auto start = Command(300);
    testing::internal::CaptureStderr();
    window.Capture.StartCapture(start);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.period;
    std::vector<std::string> calls = Captures(c.period);
    // Index 2 is right after joystick 1's capture and threshold. The limits are asked for once,
    // for id 0 only, and also when the period turns out to be within them.
    calls.insert(calls.begin() + 2, "joyGetDevCaps(0)");
    EXPECT_THAT(mm.Calls(), ElementsAreArray(calls)) << "joysticks 2 to 4 refused too";
    EXPECT_EQ(start.Result, 1);
    EXPECT_FALSE(window.State.Capturing);
    EXPECT_TRUE(Enabled(300));
    EXPECT_FALSE(Enabled(400));
  }
}

// The driver looks at the period before it looks for a joystick: without one, that is said.
TEST_F(JoystickCaptureTest, ARefusedPeriodWithoutAJoystickSaysNoJoystickIsFound) {
  // Both conditions hold at once, a period of 0 and a failing joyGetDevCaps, so the expected text
  // shows which message wins.
  window.State.Period = 0;
  mm.SetResult("joySetCapture", JOYERR_PARMS);
  mm.SetResult("joyGetDevCaps", JOYERR_UNPLUGGED);
  auto start = Command(300);
  testing::internal::CaptureStderr();
  window.Capture.StartCapture(start);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoJoystickLine);
  EXPECT_FALSE(window.State.Capturing);
}

TEST_F(JoystickCaptureTest, StartWhileCapturedOnlyShowsTheMenuAgain) {
  auto start = Command(300);
  window.Capture.StartCapture(start);
  mm.Log().Clear();
  // Enabling Start by hand makes the menu disagree with the state; the next Start has to correct
  // it, though it makes no driver call.
  win::EnableMenuItem(win::GetMenu(window.Handle()), 300, win::MF_ENABLED);  // out of step
  window.Capture.StartCapture(start);
  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_FALSE(Enabled(300));
  EXPECT_TRUE(Enabled(400));
}

TEST_F(JoystickCaptureTest, StopReleasesAndSwapsTheItemsBack) {
  auto start = Command(300);
  window.Capture.StartCapture(start);
  mm.Log().Clear();
  auto stop = Command(400);
  window.Capture.StopCapture(stop);
  EXPECT_EQ(stop.Result, 1);
  EXPECT_THAT(mm.Calls(), ElementsAreArray(Releases()));
  EXPECT_FALSE(window.State.Capturing);
  EXPECT_TRUE(Enabled(300));
  EXPECT_FALSE(Enabled(400));
}

// Joystick 2 without a capture of its own (the driver refused it) is not released; one captured
// while joystick 1 failed still is, by the next Stop, and a Start tries again only those not
// captured.
TEST_F(JoystickCaptureTest, EachFurtherJoystickIsCapturedAndReleasedOnItsOwn) {
  // The queued results go to joysticks 1 and 2 in turn, and joysticks 3 and 4 then succeed.
  // Capturing follows joystick 1 alone, so it stays false with two joysticks held.
  mm.QueueResults("joySetCapture", {JOYERR_UNPLUGGED, JOYERR_NOCANDO});
  auto start = Command(300);
  testing::internal::CaptureStderr();
  window.Capture.StartCapture(start);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoJoystickLine);
  EXPECT_FALSE(window.State.Capturing);
  mm.Log().Clear();
  window.Capture.StartCapture(start);
  // The queue is used up, so this second Start asks for ids 0 and 1 only and gets both. All four
  // are then held, which is why the Stop below releases four.
  EXPECT_THAT(mm.Log().Matching("joySetCapture"),
              ElementsAre(Capture(window.Handle()),
                          "joySetCapture(" + std::to_string(window.Handle()) + ", 1, 20, 1)"));
  mm.Log().Clear();
  auto stop = Command(400);
  window.Capture.StopCapture(stop);
  EXPECT_THAT(mm.Calls(), ElementsAreArray(Releases()));
}

TEST_F(JoystickCaptureTest, StopWhileFreeMakesNoCallAndLeavesTheMenu) {
  // Stop is enabled by hand while nothing is captured. That it stays enabled shows that
  // StopCapture, unlike a repeated StartCapture, leaves the menu alone when it has nothing to do.
  win::EnableMenuItem(win::GetMenu(window.Handle()), 400, win::MF_ENABLED);
  auto stop = Command(400);
  window.Capture.StopCapture(stop);
  EXPECT_EQ(stop.Result, 1);
  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_TRUE(Enabled(400));  // untouched
  EXPECT_FALSE(window.State.Capturing);
}

TEST_F(JoystickCaptureTest, StartUsesThePeriodAndThresholdOfTheMoment) {
  auto command = Command(300);
  window.Capture.StartCapture(command);
  window.Capture.StopCapture(command);
  window.State.Period = 5;
  window.State.Threshold = 40000;
  window.Capture.StartCapture(command);
  std::vector<std::string> calls = Captures();
  for (const std::string& call : Captures(5, 40000)) {
    calls.push_back(call);
  }
  // The filter "joySet" takes in both the capture and the threshold calls but not
  // joyReleaseCapture, so the expected list is simply the two Starts one after the other.
  EXPECT_THAT(mm.Log().Matching("joySet"), ElementsAreArray(calls));
}

TEST_F(JoystickCaptureTest, ReleaseAtDestructionTouchesOnlyTheDriver) {
  window.Capture.ReleaseAtDestruction();
  EXPECT_THAT(mm.Calls(), IsEmpty());
  auto start = Command(300);
  window.Capture.StartCapture(start);
  mm.Log().Clear();
  window.Capture.ReleaseAtDestruction();
  EXPECT_THAT(mm.Calls(), ElementsAreArray(Releases()));
  // Capturing and the menu keep their captured look, in contrast to StopCapture, which resets
  // both.
  EXPECT_TRUE(window.State.Capturing);
  EXPECT_TRUE(Enabled(400));
}

}  // namespace
