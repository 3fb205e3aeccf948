#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace mm {

using JoystickClock = std::chrono::steady_clock;

// The polling periods a capture accepts, in ms: the limits the capabilities report.
inline constexpr std::uint16_t kJoystickPeriodMin = 1;
inline constexpr std::uint16_t kJoystickPeriodMax = 1000;

// How often a capture samples joystick 1, whatever its polling period, so that the first change
// after a still stick reaches the window within this time rather than at the next period.
inline constexpr std::chrono::milliseconds kJoystickSampleInterval{1};

// What one sample of a capture does. Times are counted from the capture's first sample.
struct JoystickScheduleStep {
  // The tick of the sampling clock the sample stands for; a move posted now counts from it.
  JoystickClock::duration tick{};
  // Whether the move the joystick's state calls for is posted now; otherwise it waits.
  bool postMove = false;
  JoystickClock::duration nextSample{};
  bool operator==(const JoystickScheduleStep&) const = default;
};

// The schedule of a capture, for a sample run at now (counted from the first sample):
// - Samples fall on the ticks of kJoystickSampleInterval. A sample that runs late stands for the
//   last tick passed, and the next one is due at the tick after now: ticks missed while the
//   thread was held up are skipped, not caught up.
// - The period bounds how often moves go, it does not delay them: a move that the state calls for
//   (moveWanted) goes at once when no move went in the period before this tick (none at all, or
//   the last at lastMove with lastMove + period <= tick); otherwise it waits for a later sample,
//   which posts the position as it is then.
// Buttons are no business of the schedule: they go at every sample that sees them change.
JoystickScheduleStep ScheduleSample(JoystickClock::duration now,
                                    std::optional<JoystickClock::duration> lastMove,
                                    std::chrono::milliseconds period, bool moveWanted);

}  // namespace mm
