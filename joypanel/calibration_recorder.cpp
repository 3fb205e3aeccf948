#include "joypanel/calibration_recorder.h"

#include <algorithm>
#include <vector>

namespace {

void Widen(std::optional<CalibrationRecorder::Range>& range, std::uint16_t value) {
  if (!range) {
    range = CalibrationRecorder::Range{value, value};
  }
  range->min = std::min(range->min, value);
  range->max = std::max(range->max, value);
}

bool Travelled(const std::optional<CalibrationRecorder::Range>& range) {
  return range && range->max - range->min >= CalibrationRecorder::kMinTravel;
}

std::uint16_t Median(std::vector<std::uint16_t> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

std::optional<mm::AxisCalibration> AxisOf(const std::optional<CalibrationRecorder::Range>& range,
                                          std::uint16_t rest) {
  if (!Travelled(range)) {
    return std::nullopt;
  }
  return mm::AxisCalibration{.min = range->min, .rest = rest, .max = range->max};
}

}  // namespace

void CalibrationRecorder::Clear() {
  x_.reset();
  y_.reset();
  rest_.clear();
}

void CalibrationRecorder::Travel(const mm::JoystickSample& raw) {
  Widen(x_, raw.x);
  Widen(y_, raw.y);
}

void CalibrationRecorder::Rest(const mm::JoystickSample& raw) {
  Travel(raw);
  rest_.push_back(raw);
  if (rest_.size() > kRestSamples) {
    rest_.pop_front();
  }
}

bool CalibrationRecorder::HasTravel() const {
  return Travelled(x_) || Travelled(y_);
}

std::optional<mm::JoystickSample> CalibrationRecorder::RestPosition() const {
  if (rest_.empty()) {
    return std::nullopt;
  }
  std::vector<std::uint16_t> xs;
  std::vector<std::uint16_t> ys;
  for (const mm::JoystickSample& sample : rest_) {
    xs.push_back(sample.x);
    ys.push_back(sample.y);
  }
  return mm::JoystickSample{.x = Median(xs), .y = Median(ys)};
}

std::optional<mm::JoystickCalibration> CalibrationRecorder::Result(std::uint16_t deadZone) const {
  const auto rest = RestPosition();
  if (!rest || !HasTravel()) {
    return std::nullopt;
  }
  return mm::JoystickCalibration{
      .x = AxisOf(x_, rest->x), .y = AxisOf(y_, rest->y), .deadZone = deadZone};
}
