/*
 * Gathers raw samples into a range for each axis and a short queue of rest samples, and computes a
 * calibration from them on request. Ranges only grow, so Clear has to come before a new recording.
 * RestPosition and Result store nothing and can be asked after every sample.
 */
#include "joypanel/calibration_recorder.h"

#include <algorithm>
#include <vector>

namespace {

// The first value becomes both ends: 500, then 300 and 800, gives 300 to 800.
void Widen(std::optional<CalibrationRecorder::Range>& range, std::uint16_t value) {
  if (!range) {
    range = CalibrationRecorder::Range{value, value};
  }
  range->min = std::min(range->min, value);
  range->max = std::max(range->max, value);
}

bool Travelled(const std::optional<CalibrationRecorder::Range>& range) {
  // Travel of exactly kMinTravel is enough; an axis never seen has no range and hasn't travelled.
  return range && range->max - range->min >= CalibrationRecorder::kMinTravel;
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 10, 20, 30, 900 gives 30, barely touched by the stray 900.
std::optional<std::uint16_t> Median(std::vector<std::uint16_t> values) {
  if (values.empty()) {
    return std::nullopt;
  }
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// An axis that moved too little is left uncalibrated by itself, without holding back the others.
std::optional<mm::AxisCalibration> AxisOf(const std::optional<CalibrationRecorder::Range>& range,
                                          std::optional<std::uint16_t> rest) {
  if (!Travelled(range) || !rest) {
    return std::nullopt;
  }
  return mm::AxisCalibration{.min = range->min, .rest = *rest, .max = range->max};
}

}  // namespace

void CalibrationRecorder::Clear() {
  x_.reset();
  y_.reset();
  moreAxes_ = {};
  rest_.clear();
}

void CalibrationRecorder::Travel(const mm::JoystickSample& raw) {
  Widen(x_, raw.x);
  Widen(y_, raw.y);
  for (std::size_t axis = 0; axis < moreAxes_.size(); ++axis) {
    if (raw.moreAxes[axis]) {
      Widen(moreAxes_[axis], *raw.moreAxes[axis]);
    }
  }
}

std::optional<CalibrationRecorder::Range> CalibrationRecorder::MoreAxis(std::size_t axis) const {
  return Travelled(moreAxes_[axis]) ? moreAxes_[axis] : std::nullopt;
}

void CalibrationRecorder::Rest(const mm::JoystickSample& raw) {
  // Widening the ranges here as well keeps the rest position, which is always one of the queued
  // values, between min and max.
  Travel(raw);
  rest_.push_back(raw);
  // Only the newest samples count, so the stick's movement while it settles drops out.
  if (rest_.size() > kRestSamples) {
    rest_.pop_front();
  }
}

bool CalibrationRecorder::HasTravel() const {
  return Travelled(x_) || Travelled(y_) ||
         std::any_of(moreAxes_.begin(), moreAxes_.end(),
                     [](const auto& axis) { return Travelled(axis); });
}

std::optional<mm::JoystickSample> CalibrationRecorder::RestPosition() const {
  if (rest_.empty()) {
    return std::nullopt;
  }
  std::vector<std::uint16_t> xs;
  std::vector<std::uint16_t> ys;
  std::array<std::vector<std::uint16_t>, 4> more;
  for (const mm::JoystickSample& sample : rest_) {
    xs.push_back(sample.x);
    ys.push_back(sample.y);
    for (std::size_t axis = 0; axis < more.size(); ++axis) {
      if (sample.moreAxes[axis]) {
        more[axis].push_back(*sample.moreAxes[axis]);
      }
    }
  }
  // Each sample has X and Y and the queue isn't empty, so both medians exist; a further axis
  // missing from all samples stays without one.
  mm::JoystickSample rest{.x = *Median(xs), .y = *Median(ys)};
  for (std::size_t axis = 0; axis < more.size(); ++axis) {
    rest.moreAxes[axis] = Median(more[axis]);
  }
  return rest;
}

std::optional<mm::JoystickCalibration> CalibrationRecorder::Result(std::uint16_t deadZone) const {
  const auto rest = RestPosition();
  // One axis with enough travel will do, X and Y not being required.
  if (!rest || !HasTravel()) {
    return std::nullopt;
  }
  mm::JoystickCalibration calibration{
      .x = AxisOf(x_, rest->x), .y = AxisOf(y_, rest->y), .deadZone = deadZone};
  for (std::size_t axis = 0; axis < moreAxes_.size(); ++axis) {
    calibration.moreAxes[axis] = AxisOf(moreAxes_[axis], rest->moreAxes[axis]);
  }
  return calibration;
}
