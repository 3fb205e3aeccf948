/*
 * Checks the arithmetic that holds repaints to one a frame: how long a change must wait, and how
 * long a frame lasts at a given refresh rate. Times are passed in as values, so nothing here
 * sleeps or depends on the speed of the machine.
 */
#include "platform/win/repaint_pacing.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace std::chrono_literals;
using win::RepaintClock;

struct WaitCase {
  // Becomes part of the test's name, so it must be unique in its table and have no spaces.
  const char* name;
  std::optional<std::chrono::milliseconds> lastRepaint;  // before now; nullopt: never
  std::chrono::nanoseconds expected;
};

class RepaintWaitTest : public testing::TestWithParam<WaitCase> {};

// A frame of 16 ms.
TEST_P(RepaintWaitTest, WaitsForTheRestOfTheFrame) {
  const WaitCase& row = GetParam();
  const RepaintClock::time_point now = RepaintClock::time_point() + 1h;
  std::optional<RepaintClock::time_point> last;
  if (row.lastRepaint.has_value()) {
    // A negative value puts the last repaint after now. For -3 ms, frame minus elapsed time would
    // be 19 ms; the expected wait stops at the full 16 ms.
    last = now - *row.lastRepaint;
  }
  EXPECT_EQ(win::RepaintWait(last, now, 16ms), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintWaitTest,
    testing::Values(WaitCase{"FirstChangeAtOnce", std::nullopt, 0ns},
                    WaitCase{"AFrameAgoAtOnce", 16ms, 0ns}, WaitCase{"LongAgoAtOnce", 5000ms, 0ns},
                    WaitCase{"JustRepaintedAWholeFrame", 0ms, 16ms},
                    WaitCase{"OneMsAgoTheRest", 1ms, 15ms},
                    WaitCase{"FifteenMsAgoOneMs", 15ms, 1ms},
                    // The clock of another thread may be read a little earlier.
                    WaitCase{"InTheFutureAFrameAtMost", -3ms, 16ms}),
    [](const testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

struct FrameCase {
  const char* name;
  double refreshRate;
  std::chrono::nanoseconds expected;
};

class FrameOfTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameOfTest, LastsOneRefresh) {
  EXPECT_EQ(win::FrameOf(GetParam().refreshRate), GetParam().expected);
}

// One second divided by the rate, cut to whole nanoseconds: 1000000000 / 60 = 16666666.67 gives
// 16666666. NaN has a row of its own because it compares false with every number, so a check for
// rate <= 0 alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOfTest,
    testing::Values(
        FrameCase{"Sixty", 60.0, 16666666ns}, FrameCase{"OneFortyFour", 144.0, 6944444ns},
        FrameCase{"Thirty", 30.0, 33333333ns}, FrameCase{"UnknownIsSixty", 0.0, 16666666ns},
        FrameCase{"NegativeIsSixty", -1.0, 16666666ns},
        FrameCase{"NotANumberIsSixty", std::numeric_limits<double>::quiet_NaN(), 16666666ns}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
