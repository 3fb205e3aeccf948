#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace mm {

using JoystickClock = std::chrono::steady_clock;

// The polling periods a capture accepts, in ms: the limits the capabilities report.
inline constexpr std::uint16_t kJoystickPeriodMin = 1;
inline constexpr std::uint16_t kJoystickPeriodMax = 1000;

// The ticks a capture's samples stand for, and how often a joystick without a descriptor to wake
// the driver is sampled, so that the first change after a still stick reaches the window within
// this time rather than at the next period.
inline constexpr std::chrono::milliseconds kJoystickSampleInterval{1};

// How a capture learns that joystick 1 has something new.
enum class JoystickWake {
  OnInput,    // a descriptor of the device wakes the driver when it has input
  EveryTick,  // nothing does: the driver samples it at every tick
};

// What one sample of a capture does. Times are counted from the capture's first sample.
struct JoystickScheduleStep {
  // The tick of the sampling clock the sample stands for; a move posted now counts from it.
  JoystickClock::duration tick{};
  // Whether the move the joystick's state calls for is posted now; otherwise it waits.
  bool postMove = false;
  // When the capture samples again without new input; nullopt: not before the device's next
  // input.
  std::optional<JoystickClock::duration> nextSample;
  bool operator==(const JoystickScheduleStep&) const = default;
};

// The schedule of a capture, for a sample run at now (counted from the first sample):
// - A sample stands for the last tick of kJoystickSampleInterval passed: a sample that runs
//   late, or that an input brought between two ticks, counts from that tick.
// - The period bounds how often moves go, it does not delay them: a move that the state calls for
//   (moveWanted) goes at once when no move went in the period before this tick (none at all, or
//   the last at lastMove with lastMove + period <= tick); otherwise it waits, and the next sample
//   is due when the period lets it go, which posts the position as it is then.
// - With JoystickWake::OnInput nothing else is due: between inputs the capture sleeps. With
//   EveryTick the next sample is due at the tick after now: ticks missed while the thread was held
//   up are skipped, not caught up.
// Buttons are no business of the schedule: they go at every sample that sees them change.
JoystickScheduleStep ScheduleSample(JoystickClock::duration now,
                                    std::optional<JoystickClock::duration> lastMove,
                                    std::chrono::milliseconds period, bool moveWanted,
                                    JoystickWake wake);

// When a capture looks next for its device (come back, or come at all) without input: the first
// instant after now on one grid of steps of detection, the same for every capture, so that
// however their samples and starts fall, captures look at the same wake-ups and a still stick
// wakes the driver once a step, not once a step for each capture.
JoystickClock::time_point NextDeviceLook(JoystickClock::time_point now,
                                         JoystickClock::duration detection);

}  // namespace mm
