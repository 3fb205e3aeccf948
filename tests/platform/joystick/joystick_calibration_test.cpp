/*
 * Runs raw axis readings through mm::CalibratedPosition and whole samples through mm::Calibrated
 * and compares the results with literal expected values. The table covers one axis: two straight
 * segments meeting at 32768, clamped ends, the dead zone and the fallbacks for calibrations
 * without travel or centre. The last two tests check which parts of a sample change.
 */
#include "platform/mm/joystick/panel/joystick_calibration.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/mm/joystick/joystick_sample.h"
#include "platform/mm/joystick_system.h"

namespace {

using mm::AxisCalibration;

// Rows are filled by position, and deadZone, raw and reported share a type, so swapping two of
// them still compiles.
struct CalibrationCase {
  const char* what;
  AxisCalibration axis;
  std::uint16_t deadZone;
  std::uint16_t raw;
  std::uint16_t reported;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CalibrationCase.
void PrintTo(const CalibrationCase& row, std::ostream* out) {
  *out << row.what << ": " << row.axis.min << "/" << row.axis.rest << "/" << row.axis.max
       << " dead zone " << row.deadZone << ", raw " << row.raw;
}

class CalibrationTest : public testing::TestWithParam<CalibrationCase> {};

TEST_P(CalibrationTest, ReportsTheCalibratedPosition) {
  const CalibrationCase& row = GetParam();
  EXPECT_EQ(mm::CalibratedPosition(row.axis, row.deadZone, row.raw), row.reported);
}

// A pad whose stick rests off centre and falls short of both ends.
constexpr AxisCalibration kPad{.min = 1000, .rest = 33000, .max = 61000};
// A noisy one, as above with a dead zone of 500 around its rest.
constexpr std::uint16_t kDead = 500;

// Below the rest the position is (raw - 1000) * 32768 / 32000, above it 32768 + (raw - 33000) *
// 32767 / 28000, rounded to nearest: raw 32999 gives 32766.98, hence 32767. A dead zone shortens
// both segments, so the position does not jump at its edge: 16750 is half way from 1000 to 32500.
// The maximum reports 65535 even inside a dead zone that covers it, and 33000 + 65535 must not
// wrap at 16 bits.
const CalibrationCase kCases[] = {
    {"the minimum", kPad, 0, 1000, 0},
    {"the rest", kPad, 0, 33000, 32768},
    {"the maximum", kPad, 0, 61000, 65535},
    {"half way down", kPad, 0, 17000, 16384},
    {"half way up", kPad, 0, 47000, 49152},
    {"just above the minimum", kPad, 0, 1001, 1},
    {"just below the maximum", kPad, 0, 60999, 65534},
    {"just below the rest", kPad, 0, 32999, 32767},
    {"just above the rest", kPad, 0, 33001, 32769},
    {"below the minimum", kPad, 0, 400, 0},
    {"at raw 0", kPad, 0, 0, 0},
    {"above the maximum", kPad, 0, 64000, 65535},
    {"at raw 65535", kPad, 0, 65535, 65535},
    {"the rest, dead zone", kPad, kDead, 33000, 32768},
    {"lower edge of the dead zone", kPad, kDead, 32500, 32768},
    {"upper edge of the dead zone", kPad, kDead, 33500, 32768},
    {"just below the dead zone", kPad, kDead, 32499, 32767},
    {"just above the dead zone", kPad, kDead, 33501, 32769},
    {"half way from the dead zone down", kPad, kDead, 16750, 16384},
    {"the minimum, dead zone", kPad, kDead, 1000, 0},
    {"the maximum, dead zone", kPad, kDead, 61000, 65535},
    {"dead zone past both ends", kPad, 40000, 2000, 32768},
    {"dead zone past both ends, at the maximum", kPad, 40000, 61000, 65535},
    {"the largest dead zone", kPad, 65535, 60000, 32768},
    {"full travel, centred", {0, 32768, 65535}, 0, 12345, 12345},
    {"full travel, the top", {0, 32768, 65535}, 0, 65535, 65535},
    // No travel recorded: reported raw, as without a calibration.
    {"minimum equal to maximum", {30000, 30000, 30000}, 0, 12345, 12345},
    {"minimum equal to maximum, at it", {30000, 30000, 30000}, 100, 30000, 30000},
    {"minimum above maximum", {50000, 30000, 10000}, 0, 40000, 40000},
    // No centre (a throttle resting at an end): linear from end to end.
    {"rest at the minimum", {1000, 1000, 61000}, 0, 31000, 32768},
    {"rest at the minimum, at it", {1000, 1000, 61000}, 500, 1000, 0},
    {"rest at the maximum", {1000, 61000, 61000}, 0, 16000, 16384},
    {"rest below the minimum", {1000, 10, 61000}, 0, 61000, 65535},
    {"rest above the maximum", {1000, 65000, 61000}, 300, 31000, 32768},
};

INSTANTIATE_TEST_SUITE_P(Axis, CalibrationTest, testing::ValuesIn(kCases));

TEST(Calibration, AppliesEachCalibratedAxisAndKeepsTheButtons) {
  // X has no calibration, so its 1000 must come back unchanged; under kPad it would become 0.
  const mm::JoystickCalibration onlyY{.x = std::nullopt, .y = kPad, .deadZone = 0};
  const mm::JoystickSample raw{.x = 1000, .y = 61000, .buttons = JOY_BUTTON2};
  EXPECT_EQ(mm::Calibrated(raw, onlyY),
            (mm::JoystickSample{.x = 1000, .y = 65535, .buttons = JOY_BUTTON2}));
}

// A trigger (Z) resting at its end has no centre; R shares the dead zone; U is raw; V is absent.
TEST(Calibration, AppliesToEveryAxisOfAGamepad) {
  // Z is linear over its whole travel: 30000 * 65535 / 60000 = 32767.5, reported as 32768. R reads
  // 33400, only 400 from its rest and so inside the dead zone, which also gives 32768.
  const mm::JoystickCalibration pad{
      .x = std::nullopt,
      .y = std::nullopt,
      .deadZone = 500,
      .moreAxes = {mm::AxisCalibration{1000, 1000, 61000}, kPad, std::nullopt, kPad}};
  const mm::JoystickSample raw{.x = 40000,
                               .y = 20000,
                               .buttons = 0x8001,
                               .moreAxes = {31000, 33400, 1234, std::nullopt},
                               .hat = 9};

  // V has a calibration but no reading, and must stay absent rather than gain a position.
  EXPECT_EQ(mm::Calibrated(raw, pad),
            (mm::JoystickSample{.x = 40000,
                                .y = 20000,
                                .buttons = 0x8001,
                                .moreAxes = {32768, 32768, 1234, std::nullopt},
                                .hat = 9}));
}

}  // namespace
