#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/mm/joystick/joystick_sample.h"
#include "platform/mm/joystick/panel/joystick_calibration.h"

// What the guided calibration of joystick 1 records from its raw samples: the range each axis
// (X, Y and the further ones, Z to V) travels while the user moves the sticks and triggers
// around, then where they rest.
class CalibrationRecorder {
 public:
  // The least travel that counts as an axis moved, so that an axis the user never touched (or
  // a device without a second axis) keeps its raw positions rather than a calibration of noise.
  static constexpr std::uint16_t kMinTravel = 4096;

  struct Range {
    std::uint16_t min = 0;
    std::uint16_t max = 0;
  };

  // Starts again with nothing recorded.
  void Clear();
  // A sample of the travel step: widens the ranges.
  void Travel(const mm::JoystickSample& raw);
  // A sample of the rest step: the newest of them tell where the stick rests. The stick passes
  // through them too, so they widen the ranges as well.
  void Rest(const mm::JoystickSample& raw);

  std::optional<Range> X() const { return x_; }
  std::optional<Range> Y() const { return y_; }
  // A further axis (0 for Z to 3 for V), once it has travelled far enough to be calibrated.
  std::optional<Range> MoreAxis(std::size_t axis) const;
  // Whether some axis has travelled far enough to be calibrated.
  bool HasTravel() const;
  // The median of the newest rest samples; nullopt before the first.
  std::optional<mm::JoystickSample> RestPosition() const;
  // The calibration of the axes that travelled far enough; nullopt without travel or rest.
  std::optional<mm::JoystickCalibration> Result(std::uint16_t deadZone) const;

 private:
  static constexpr std::size_t kRestSamples = 64;

  std::optional<Range> x_;
  std::optional<Range> y_;
  std::array<std::optional<Range>, 4> moreAxes_;
  std::deque<mm::JoystickSample> rest_;
};
