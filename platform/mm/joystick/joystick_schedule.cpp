/*
 * Works out when a capture's moves may go and when it wakes next, from the arguments alone,
 * keeping no state.
 */
#include "platform/mm/joystick/joystick_schedule.h"

namespace mm {

JoystickScheduleStep ScheduleSample(JoystickClock::duration now,
                                    std::optional<JoystickClock::duration> lastMove,
                                    std::chrono::milliseconds period, bool moveWanted,
                                    JoystickWake wake) {
  // Integer division drops the fraction, so 2.7 ms counts as tick 2.
  const JoystickClock::duration tick = now / kJoystickSampleInterval * kJoystickSampleInterval;
  const bool quiet = !lastMove || *lastMove + period <= tick;
  JoystickScheduleStep step{.tick = tick, .postMove = moveWanted && quiet, .nextSample = {}};
  if (wake == JoystickWake::EveryTick) {
    step.nextSample = tick + kJoystickSampleInterval;
  } else if (moveWanted && !quiet) {
    step.nextSample = *lastMove + period;
  }
  return step;
}

JoystickClock::time_point NextDeviceLook(JoystickClock::time_point now,
                                         JoystickClock::duration detection) {
  // The added step keeps the result after now even on the grid: 500 ms with steps of 250 gives
  // 750.
  return JoystickClock::time_point((now.time_since_epoch() / detection + 1) * detection);
}

}  // namespace mm
