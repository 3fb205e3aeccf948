/*
 * Feeds hand-made samples to a CalibrationRecorder and checks the calibration it derives. Travel
 * samples give the two ends of each axis and Rest samples its centre; Result then joins them with
 * the dead zone it is passed. An axis without enough travel comes out as nullopt, and with no
 * travel or no rest at all there is no result.
 */
#include "joypanel/calibration_recorder.h"

#include <gtest/gtest.h>

namespace {

using mm::AxisCalibration;
using mm::JoystickCalibration;
using mm::JoystickSample;

TEST(CalibrationRecorder, RecordsTheTravelAndTheRestOfEachAxis) {
  CalibrationRecorder recorder;
  // The extremes come in no order: X goes 30000, 1000, 61000 and must give 1000 to 61000,
  // whichever sample held them.
  for (const JoystickSample sample :
       {JoystickSample{30000, 34000}, JoystickSample{1000, 64000}, JoystickSample{61000, 800}}) {
    recorder.Travel(sample);
  }
  recorder.Rest({33000, 32900});

  EXPECT_EQ(recorder.Result(400), (JoystickCalibration{AxisCalibration{1000, 33000, 61000},
                                                       AxisCalibration{800, 32900, 64000}, 400}));
}

// The hand leaves the stick after the step has begun: where it ends up is the rest.
TEST(CalibrationRecorder, TheRestIsWhereMostOfTheNewestSamplesAre) {
  CalibrationRecorder recorder;
  recorder.Travel({0, 0});
  recorder.Travel({65535, 65535});
  for (int i = 0; i < 10; ++i) {
    recorder.Rest({60000, 60000});
  }
  // X cycles through 33000, 33001 and 33002, twenty times each, so the rest is 33001. A plain mean
  // with the ten early samples at 60000 would give 36858.
  for (int i = 0; i < 60; ++i) {
    recorder.Rest({static_cast<std::uint16_t>(33000 + i % 3), 32000});
  }

  EXPECT_EQ(recorder.RestPosition(), (JoystickSample{33001, 32000}));
}

TEST(CalibrationRecorder, AnAxisThatHardlyMovedStaysRaw) {
  CalibrationRecorder recorder;
  recorder.Travel({1000, 32768});
  // Y ends one step short of kMinTravel, the largest travel that still counts as none; X alone
  // makes HasTravel true.
  recorder.Travel({64000, 32768 + CalibrationRecorder::kMinTravel - 1});
  recorder.Rest({33000, 32768});

  ASSERT_TRUE(recorder.HasTravel());
  EXPECT_EQ(recorder.Result(0),
            (JoystickCalibration{AxisCalibration{1000, 33000, 64000}, std::nullopt, 0}));
}

TEST(CalibrationRecorder, GivesNothingWithoutTravelOrRest) {
  CalibrationRecorder recorder;
  recorder.Travel({32768, 32768});
  recorder.Rest({32768, 32768});
  EXPECT_FALSE(recorder.HasTravel());
  EXPECT_EQ(recorder.Result(0), std::nullopt);

  // Clear has to drop the rest recorded above as well, since full travel alone must still give no
  // result.
  recorder.Clear();
  recorder.Travel({0, 0});
  recorder.Travel({65535, 65535});
  EXPECT_TRUE(recorder.HasTravel());
  EXPECT_EQ(recorder.Result(0), std::nullopt);
}

// A gamepad: a trigger on Z resting at its end, a second stick's R moved, U hardly touched, V
// not on the device at all.
TEST(CalibrationRecorder, RecordsEveryFurtherAxisThatTravelled) {
  CalibrationRecorder recorder;
  const auto sample = [](std::uint16_t z, std::uint16_t r) {
    return JoystickSample{
        .x = 32768, .y = 32768, .moreAxes = {z, r, std::uint16_t{30000}, std::nullopt}};
  };
  recorder.Travel(sample(0, 1000));
  recorder.Travel(sample(65535, 64000));
  // Z rests at 0, its lower end, so its minimum and centre are equal in the expected calibration.
  recorder.Rest(sample(0, 33000));

  ASSERT_TRUE(recorder.HasTravel());
  EXPECT_EQ(recorder.Result(300),
            (JoystickCalibration{
                .x = std::nullopt,
                .y = std::nullopt,
                .deadZone = 300,
                .moreAxes = {AxisCalibration{0, 0, 65535}, AxisCalibration{1000, 33000, 64000},
                             std::nullopt, std::nullopt}}));
  EXPECT_EQ(recorder.RestPosition()->moreAxes[3], std::nullopt);
  EXPECT_FALSE(recorder.MoreAxis(2).has_value());
}

}  // namespace
