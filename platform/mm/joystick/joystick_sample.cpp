/*
 * Passes the axes of a raw reading through their calibrations, with one dead zone shared by them
 * all.
 */
#include "platform/mm/joystick/joystick_sample.h"

namespace mm {

JoystickSample Calibrated(const JoystickSample& raw, const JoystickCalibration& calibration) {
  JoystickSample reported = raw;
  if (calibration.x) {
    reported.x = CalibratedPosition(*calibration.x, calibration.deadZone, raw.x);
  }
  if (calibration.y) {
    reported.y = CalibratedPosition(*calibration.y, calibration.deadZone, raw.y);
  }
  for (std::size_t axis = 0; axis < raw.moreAxes.size(); ++axis) {
    const auto& axisCalibration = calibration.moreAxes[axis];
    // An axis the device lacks stays nullopt even when there is a calibration for it.
    if (axisCalibration && raw.moreAxes[axis]) {
      reported.moreAxes[axis] =
          CalibratedPosition(*axisCalibration, calibration.deadZone, *raw.moreAxes[axis]);
    }
  }
  return reported;
}

}  // namespace mm
