/*
 * Works out from times alone, with no state kept between calls, whether a wanted move goes now and
 * when the next sample falls.
 */
#include "platform/mm/joystick/joystick_schedule.h"

namespace mm {

JoystickScheduleStep ScheduleSample(JoystickClock::duration now,
                                    std::optional<JoystickClock::duration> lastMove,
                                    std::chrono::milliseconds period, bool moveWanted) {
  // Integer division drops the fraction: 5.7 ms gives tick 5 ms and next sample 6 ms.
  const JoystickClock::duration tick = now / kJoystickSampleInterval * kJoystickSampleInterval;
  const bool quiet = !lastMove || *lastMove + period <= tick;
  return {
      .tick = tick, .postMove = moveWanted && quiet, .nextSample = tick + kJoystickSampleInterval};
}

}  // namespace mm
