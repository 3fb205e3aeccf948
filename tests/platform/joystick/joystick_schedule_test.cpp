// When a capture samples joystick 1 and when a move that the stick calls for goes, as a pure
// function of the time: any change to the schedule changes a row here. A device sampled at every
// tick, and one whose input wakes the driver, which sleeps between inputs.
#include "platform/mm/joystick/joystick_schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// One row of the schedule table: the first fields up to the wake mode are the arguments for
// ScheduleSample, and the last is the whole step it must return. TEST_P runs once per row, so a
// new case needs only a new row.
struct ScheduleCase {
  const char* what;
  microseconds now;
  // Empty while the capture has posted no move yet; then there is no period to wait out, and a
  // wanted move goes at once.
  std::optional<microseconds> lastMove;
  milliseconds period;
  bool moveWanted;
  mm::JoystickWake wake;
  mm::JoystickScheduleStep step;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScheduleCase. A failing row is then shown by its sentence instead of a dump of its bytes.
void PrintTo(const ScheduleCase& row, std::ostream* out) {
  *out << row.what;
}

// Builds the expected result of a row. An empty next means that no time is set for the next
// sample, so only input brings one.
mm::JoystickScheduleStep Step(microseconds tick, bool postMove, std::optional<microseconds> next) {
  return {.tick = tick, .postMove = postMove, .nextSample = next};
}

class ScheduleTest : public testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTest, PostsAMoveOncePerPeriodAtMostAndSamplesWhenNeeded) {
  const ScheduleCase& row = GetParam();
  const mm::JoystickScheduleStep step =
      mm::ScheduleSample(row.now, row.lastMove, row.period, row.moveWanted, row.wake);
  // Compares the tick, the post flag and the next sample together, so a row fails if just one of
  // them differs. The message spells out the actual step because a bare mismatch would not show
  // which part is off.
  EXPECT_EQ(step, row.step) << "tick " << step.tick.count() << " ns, post " << step.postMove
                            << ", next "
                            << (step.nextSample ? std::to_string(step.nextSample->count()) + " ns"
                                                : std::string("at the next input"));
}

// Both helpers return microseconds, so a row can mix whole ticks with moments between them: ms(50)
// and us(50000) are equal.
constexpr auto ms = [](long long n) { return microseconds(n * 1000); };
constexpr auto us = [](long long n) { return microseconds(n); };
// The same empty value under two names, since it means different things in the two places: no move
// posted so far as an argument, and no timed sample in the expected step.
constexpr std::optional<microseconds> kNoMove = std::nullopt;
constexpr std::optional<microseconds> kAtInput = std::nullopt;
constexpr mm::JoystickWake kTick = mm::JoystickWake::EveryTick;
constexpr mm::JoystickWake kInput = mm::JoystickWake::OnInput;

// The tick is the time rounded down to a whole millisecond, and a wanted move goes once tick minus
// last move reaches the period. At 50300 us with a move at 0 and a period of 50 ms the tick is 50,
// so it posts; at 49999 us the tick is 49 and it waits. With kTick the next sample is always tick
// plus 1 ms. With kInput it is set only for a held move: last move 3 ms plus period 10 ms gives 13
// ms.
const ScheduleCase kSchedule[] = {
    {"the first sample of a capture posts", ms(0), kNoMove, milliseconds(50), true, kTick,
     Step(ms(0), true, ms(1))},
    {"nothing to post, nothing posted", ms(0), kNoMove, milliseconds(50), false, kTick,
     Step(ms(0), false, ms(1))},
    {"no move yet: a change goes at once", ms(7), kNoMove, milliseconds(50), true, kTick,
     Step(ms(7), true, ms(8))},
    {"within the period after a move: the change waits", ms(10), ms(0), milliseconds(50), true,
     kTick, Step(ms(10), false, ms(11))},
    {"the last sample of the period still waits", ms(49), ms(0), milliseconds(50), true, kTick,
     Step(ms(49), false, ms(50))},
    {"a period after the last move it goes", ms(50), ms(0), milliseconds(50), true, kTick,
     Step(ms(50), true, ms(51))},
    {"a sample that runs late stands for its tick", us(50300), ms(0), milliseconds(50), true, kTick,
     Step(ms(50), true, ms(51))},
    {"just before the tick it is the tick before", us(49999), ms(0), milliseconds(50), true, kTick,
     Step(ms(49), false, ms(50))},
    {"after a still spell a change goes at once", ms(120), ms(0), milliseconds(50), true, kTick,
     Step(ms(120), true, ms(121))},
    {"after a still spell, no change, no move", ms(120), ms(0), milliseconds(50), false, kTick,
     Step(ms(120), false, ms(121))},
    {"the period counts from the last move, not from the start", ms(123), ms(100), milliseconds(50),
     true, kTick, Step(ms(123), false, ms(124))},
    {"a stall skips the ticks it missed", us(123700), ms(100), milliseconds(50), true, kTick,
     Step(ms(123), false, ms(124))},
    {"at 1 ms every sample may post", ms(1), ms(0), milliseconds(1), true, kTick,
     Step(ms(1), true, ms(2))},
    {"at 1 ms, not twice within a tick", us(999), ms(0), milliseconds(1), true, kTick,
     Step(ms(0), false, ms(1))},
    {"at 1000 ms, a second after the last move", ms(1000), ms(0), milliseconds(1000), true, kTick,
     Step(ms(1000), true, ms(1001))},
    {"at 1000 ms, the tick before", ms(999), ms(0), milliseconds(1000), true, kTick,
     Step(ms(999), false, ms(1000))},
    {"at 10 ms, a long run on", ms(600010), ms(600000), milliseconds(10), true, kTick,
     Step(ms(600010), true, ms(600011))},
    // Woken by the device's input: nothing is due between inputs but a move the period holds.
    {"woken by input, the first sample posts and nothing more is due", ms(0), kNoMove,
     milliseconds(50), true, kInput, Step(ms(0), true, kAtInput)},
    {"woken by input, no wake-up between inputs while the stick is still", ms(7), ms(0),
     milliseconds(50), false, kInput, Step(ms(7), false, kAtInput)},
    {"woken by input, a change within the period is due when the period ends", ms(10), ms(0),
     milliseconds(50), true, kInput, Step(ms(10), false, ms(50))},
    {"woken by input between ticks, it counts from the tick before", us(10400), ms(3),
     milliseconds(10), true, kInput, Step(ms(10), false, ms(13))},
    {"woken when the period ends, the held move goes and nothing more is due", ms(50), ms(0),
     milliseconds(50), true, kInput, Step(ms(50), true, kAtInput)},
    {"woken a little early, the move waits for its tick", us(49990), ms(0), milliseconds(50), true,
     kInput, Step(ms(49), false, ms(50))},
    {"woken by input after a still spell, the change goes at once", ms(900), ms(0),
     milliseconds(50), true, kInput, Step(ms(900), true, kAtInput)},
    {"woken by input at 1000 ms, the period holds the move for a second", ms(400), ms(0),
     milliseconds(1000), true, kInput, Step(ms(400), false, ms(1000))},
};

INSTANTIATE_TEST_SUITE_P(Schedule, ScheduleTest, testing::ValuesIn(kSchedule));

}  // namespace

namespace {

// The device looks of captures sampled at different moments fall on the same instants, and the
// next one is never further than one step away.
struct LookCase {
  // Names the row in test output through PrintTo below.
  const char* what;
  microseconds now;
  microseconds look;
};

void PrintTo(const LookCase& row, std::ostream* out) {
  *out << row.what;
}

// The grid step is 250 ms, counted from the clock's zero. The result lies strictly after now: at
// exactly 500 ms it is 750 ms, not 500 ms, so a look that has just been made is not scheduled
// again. At 749999 us the next look is only 1 us away.
constexpr LookCase kLooks[] = {
    {"on the grid, the next step", milliseconds(500), milliseconds(750)},
    {"just after a step, the step after", microseconds(500001), milliseconds(750)},
    {"just before a step, that step", microseconds(749999), milliseconds(750)},
    {"a capture sampled a moment later looks at the same instant", milliseconds(620),
     milliseconds(750)},
    {"at the clock's start", microseconds(0), milliseconds(250)},
};

class DeviceLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(DeviceLookTest, FallsOnOneGridForEveryCapture) {
  const LookCase& row = GetParam();
  // The row's duration is taken as time since the clock's epoch. Fixed instants keep the test
  // independent of when it runs.
  const mm::JoystickClock::time_point now(row.now);
  EXPECT_EQ(mm::NextDeviceLook(now, milliseconds(250)), mm::JoystickClock::time_point(row.look));
}

INSTANTIATE_TEST_SUITE_P(Looks, DeviceLookTest, testing::ValuesIn(kLooks));

}  // namespace
