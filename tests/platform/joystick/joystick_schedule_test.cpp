// When a capture samples joystick 1 and when a move that the stick calls for goes, as a pure
// function of the time: any change to the schedule changes a row here.
#include "platform/mm/joystick/joystick_schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// One call of ScheduleSample and its expected result. Times count from the start of the capture,
// and an empty lastMove means that no move has been posted yet.
struct ScheduleCase {
  const char* what;
  microseconds now;
  std::optional<microseconds> lastMove;
  milliseconds period;
  bool moveWanted;
  mm::JoystickScheduleStep step;
};

void PrintTo(const ScheduleCase& row, std::ostream* out) {
  *out << row.what;
}

// The rows give microseconds, while the step keeps finer units; the conversion is implicit because
// it loses nothing.
mm::JoystickScheduleStep Step(microseconds tick, bool postMove, microseconds next) {
  return {.tick = tick, .postMove = postMove, .nextSample = next};
}

class ScheduleTest : public testing::TestWithParam<ScheduleCase> {};

// Each row stands alone: the last move is passed in, so no state goes from one call to the next.
TEST_P(ScheduleTest, SamplesEveryMillisecondAndPostsAMoveOncePerPeriodAtMost) {
  const ScheduleCase& row = GetParam();
  const mm::JoystickScheduleStep step =
      mm::ScheduleSample(row.now, row.lastMove, row.period, row.moveWanted);
  // The counts are printed in nanoseconds, so tick 50 appears as 50000000.
  EXPECT_EQ(step, row.step) << "tick " << step.tick.count() << " ns, post " << step.postMove
                            << ", next " << step.nextSample.count() << " ns";
}

// Both helpers give microseconds, so whole ticks and times between them can stand in one column:
// ms(50) equals us(50000).
constexpr auto ms = [](long long n) { return microseconds(n * 1000); };
constexpr auto us = [](long long n) { return microseconds(n); };
constexpr std::optional<microseconds> kNoMove = std::nullopt;

// now is rounded down to a millisecond before anything is compared. 50300 us is tick 50, a full
// period after a move at 0, so it posts; 49999 us is tick 49 and waits, though only a microsecond
// short. The next sample is one millisecond after the tick, not after now: 123700 us gives tick
// 123 and then 124. At a period of 1 ms, 999 us is still tick 0, so a second move there is held
// back. moveWanted can only hold a move back, never bring one forward.
const ScheduleCase kSchedule[] = {
    {"the first sample of a capture posts", ms(0), kNoMove, milliseconds(50), true,
     Step(ms(0), true, ms(1))},
    {"nothing to post, nothing posted", ms(0), kNoMove, milliseconds(50), false,
     Step(ms(0), false, ms(1))},
    {"no move yet: a change goes at once", ms(7), kNoMove, milliseconds(50), true,
     Step(ms(7), true, ms(8))},
    {"within the period after a move: the change waits", ms(10), ms(0), milliseconds(50), true,
     Step(ms(10), false, ms(11))},
    {"the last sample of the period still waits", ms(49), ms(0), milliseconds(50), true,
     Step(ms(49), false, ms(50))},
    {"a period after the last move it goes", ms(50), ms(0), milliseconds(50), true,
     Step(ms(50), true, ms(51))},
    {"a sample that runs late stands for its tick", us(50300), ms(0), milliseconds(50), true,
     Step(ms(50), true, ms(51))},
    {"just before the tick it is the tick before", us(49999), ms(0), milliseconds(50), true,
     Step(ms(49), false, ms(50))},
    {"after a still spell a change goes at once", ms(120), ms(0), milliseconds(50), true,
     Step(ms(120), true, ms(121))},
    {"after a still spell, no change, no move", ms(120), ms(0), milliseconds(50), false,
     Step(ms(120), false, ms(121))},
    {"the period counts from the last move, not from the start", ms(123), ms(100), milliseconds(50),
     true, Step(ms(123), false, ms(124))},
    {"a stall skips the ticks it missed", us(123700), ms(100), milliseconds(50), true,
     Step(ms(123), false, ms(124))},
    {"at 1 ms every sample may post", ms(1), ms(0), milliseconds(1), true,
     Step(ms(1), true, ms(2))},
    {"at 1 ms, not twice within a tick", us(999), ms(0), milliseconds(1), true,
     Step(ms(0), false, ms(1))},
    {"at 1000 ms, a second after the last move", ms(1000), ms(0), milliseconds(1000), true,
     Step(ms(1000), true, ms(1001))},
    {"at 1000 ms, the tick before", ms(999), ms(0), milliseconds(1000), true,
     Step(ms(999), false, ms(1000))},
    {"at 10 ms, a long run on", ms(600010), ms(600000), milliseconds(10), true,
     Step(ms(600010), true, ms(600011))},
};

// Each row runs as its own test, so one changed row fails alone and its sentence is printed with
// it.
INSTANTIATE_TEST_SUITE_P(Schedule, ScheduleTest, testing::ValuesIn(kSchedule));

}  // namespace
