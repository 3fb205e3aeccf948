// What one capture posts for a run of samples of joystick 1, each at a time passed in: the move
// after a still stick at once, later ones paced by the period with the newest position, buttons
// at the sample that sees them, and the release of held buttons when the joystick goes or the
// capture ends; for a gamepad, its further axes, buttons and hat the same way.
#include "platform/mm/joystick/joystick_polling.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

namespace mm {

// The base is put back to decimal at the end, since the stream would otherwise print later numbers
// in hexadecimal.
void PrintTo(const JoystickPost& post, std::ostream* out) {
  *out << std::hex << "{0x" << post.message << ", wParam 0x" << post.wParam << ", lParam 0x"
       << post.lParam << (post.replacing ? ", replacing}" : "}") << std::dec;
}

}  // namespace mm

namespace {

using mm::JoystickPost;
using mm::JoystickSample;

// The middle of the range 0 to 65535, rounded up.
constexpr std::uint16_t kCentre = 32768;
constexpr HWND kWindow = 1;

// x goes in the low word and y in the high one. The cast keeps a y of 32768 or more, the centre
// included, from being shifted into an int's sign bit.
constexpr std::uint32_t Position(std::uint16_t x, std::uint16_t y) {
  return x | static_cast<std::uint32_t>(y) << 16;
}

// Moves are marked as replacing, unlike the button messages below, which leave that at its
// default. The mark is part of the comparison, so a move posted without it fails.
JoystickPost Move(std::uint16_t x, std::uint16_t y, std::uint16_t buttons = 0) {
  return {.message = MM_JOY1MOVE, .wParam = buttons, .lParam = Position(x, y), .replacing = true};
}

// wParam holds both the change bits and the buttons down after the sample, so a press of button 1
// alone is JOY_BUTTON1CHG | JOY_BUTTON1.
JoystickPost Down(std::uint16_t wParam, std::uint16_t x = kCentre, std::uint16_t y = kCentre) {
  return {.message = MM_JOY1BUTTONDOWN, .wParam = wParam, .lParam = Position(x, y)};
}

// The released button appears by its change bit alone. State bits are those still held: button 1
// let go while 3 is down gives JOY_BUTTON1CHG | JOY_BUTTON3.
JoystickPost Up(std::uint16_t wParam, std::uint16_t x = kCentre, std::uint16_t y = kCentre) {
  return {.message = MM_JOY1BUTTONUP, .wParam = wParam, .lParam = Position(x, y)};
}

JoystickSample At(std::uint16_t x, std::uint16_t buttons = 0) {
  return {.x = x, .y = kCentre, .buttons = buttons};
}

enum class Event { Sample, Unplugged, Release };

// One call: a sample of the joystick (or its absence, or the end of the capture) at a time,
// counted in microseconds from the capture's first sample, and what it posts.
struct Step {
  // Whole microseconds, because some rows place a sample between two ticks of a millisecond.
  long long atUs;
  Event event;
  JoystickSample sample;
  std::vector<JoystickPost> posts;
};

// The time is given in milliseconds with fractions, so 0.4 ms is 400 us. An empty list of posts is
// a claim as well: the sample must post nothing.
Step S(double atMs, JoystickSample sample, std::vector<JoystickPost> posts = {}) {
  return {static_cast<long long>(atMs * 1000), Event::Sample, sample, std::move(posts)};
}

Step Gone(double atMs, std::vector<JoystickPost> posts = {}) {
  return {static_cast<long long>(atMs * 1000), Event::Unplugged, {}, std::move(posts)};
}

// Release takes no time, so the 0 has no meaning beyond the failure message.
Step End(std::vector<JoystickPost> posts = {}) {
  return {0, Event::Release, {}, std::move(posts)};
}

struct PollingCase {
  const char* what;
  // Counted from the last move's tick. With 10, a move sampled at 20.4 ms belongs to tick 20, so
  // the next may go from 30 ms on: a change seen at 29.9 waits and goes at 30.05. Counting from
  // the sample itself would hold it until 30.4.
  std::uint16_t periodMs;
  // When false, a move is due each period even if the stick is still.
  bool changedOnly;
  // A move needs a distance greater than this from the last posted position. With 100, a stick 100
  // away posts nothing and one 101 away does.
  std::uint16_t threshold;
  // Run in order on one capture, so each step's posts depend on the steps before it.
  std::vector<Step> steps;
  // Last and with a default, so that the rows for a plain joystick can leave it out.
  std::size_t moreAxes = 0;  // the further axes the captured device has
};

void PrintTo(const PollingCase& row, std::ostream* out) {
  *out << row.what;
}

class PollingTest : public testing::TestWithParam<PollingCase> {};

// What a sample posts is the same whether the device's input brought it or the tick did.
TEST_P(PollingTest, PostsWhatEachSampleCallsFor) {
  // Every row is run twice, with a fresh capture for each kind of wake, and must post the same
  // both times. The wake may change when the next sample is due, not what a sample posts.
  const PollingCase& row = GetParam();
  for (const mm::JoystickWake wake : {mm::JoystickWake::EveryTick, mm::JoystickWake::OnInput}) {
    // An hour past the clock's zero, so that a time left at its default cannot pass for the start
    // of the capture.
    const auto start = mm::JoystickClock::time_point() + std::chrono::hours(1);
    mm::JoystickPolling polling(kWindow, std::chrono::milliseconds(row.periodMs), row.changedOnly,
                                start, row.moreAxes);
    for (const Step& step : row.steps) {
      const auto now = start + std::chrono::microseconds(step.atUs);
      // Picks the call for the step: a sample, the joystick's absence, or the end of the capture.
      // The threshold is passed with every sample, while the period is fixed when the capture is
      // made.
      const std::vector<JoystickPost>& posts =
          step.event == Event::Sample      ? polling.Sample(now, step.sample, row.threshold, wake)
          : step.event == Event::Unplugged ? polling.Unplugged(now, wake)
                                           : polling.Release();
      // An EXPECT lets the later steps run after a failure, and the time and the wake in the
      // message tell which step of which run it was.
      EXPECT_EQ(posts, step.posts)
          << "at " << step.atUs << " us, "
          << (wake == mm::JoystickWake::OnInput ? "woken by input" : "sampled every tick");
    }
  }
}

constexpr std::uint16_t kC = kCentre;

// Read a row as a timeline. With a period of 50, a move at 0 holds back the changes seen at 10 and
// 30; at 50 a single move goes, with the position of that moment and not the earlier ones. After a
// longer still spell the period has already run out, so a change at 121 goes at once. Buttons do
// not wait, and their position does not count as a move: the stick's change at 5 still gets its
// own move at 50.
const PollingCase kPolling[] = {
    {"the first sample posts a move where the stick is, then nothing while it is still",
     50,
     true,
     0,
     {S(0, At(100), {Move(100, kC)}), S(1, At(100)), S(2, At(100)), S(60, At(100))}},
    {"after a still spell the first change goes at once",
     50,
     true,
     0,
     {S(0, At(kC), {Move(kC, kC)}), S(120, At(kC)), S(121, At(kC + 10), {Move(kC + 10, kC)})}},
    {"a change within the period waits and goes a period after the move, where the stick is",
     50,
     true,
     0,
     {S(0, At(kC), {Move(kC, kC)}), S(10, At(kC + 10)), S(30, At(kC + 20)), S(49, At(kC + 20)),
      S(50, At(kC + 20), {Move(kC + 20, kC)}), S(51, At(kC + 20))}},
    {"a stick that stops is reported where it stopped",
     50,
     true,
     0,
     {S(0, At(kC), {Move(kC, kC)}), S(60, At(kC + 10), {Move(kC + 10, kC)}), S(61, At(kC + 20)),
      S(62, At(kC + 30)), S(80, At(kC + 30)), S(110, At(kC + 30), {Move(kC + 30, kC)}),
      S(111, At(kC + 30)), S(400, At(kC + 30))}},
    {"moving on and on, one move a period",
     10,
     true,
     0,
     {S(0, At(0), {Move(0, kC)}), S(1, At(1)), S(5, At(5)), S(10, At(10), {Move(10, kC)}),
      S(11, At(11)), S(20, At(20), {Move(20, kC)}), S(30, At(30), {Move(30, kC)})}},
    {"at 1 ms every sample that sees a change posts it",
     1,
     true,
     0,
     {S(0, At(0), {Move(0, kC)}), S(1, At(1), {Move(1, kC)}), S(2, At(2), {Move(2, kC)}),
      S(3, At(2)), S(4, At(3), {Move(3, kC)})}},
    {"a late sample stands for its tick: the period counts from the tick",
     10,
     true,
     0,
     {S(0, At(0), {Move(0, kC)}), S(20.4, At(1), {Move(1, kC)}), S(29.9, At(2)),
      S(30.05, At(2), {Move(2, kC)})}},
    {"the threshold counts from the last move posted, not the last sample",
     50,
     true,
     100,
     {S(0, At(kC), {Move(kC, kC)}), S(60, At(kC + 60)), S(61, At(kC + 100)),
      S(62, At(kC + 101), {Move(kC + 101, kC)})}},
    {"back within the threshold before the period ends: no move",
     50,
     true,
     100,
     {S(0, At(kC), {Move(kC, kC)}), S(10, At(kC + 500)), S(40, At(kC + 50)), S(50, At(kC + 50)),
      S(51, At(kC + 50))}},
    {"not only changes: a move every period, moved or not",
     10,
     false,
     0,
     {S(0, At(kC), {Move(kC, kC)}), S(5, At(kC)), S(10, At(kC), {Move(kC, kC)}), S(11, At(kC)),
      S(20, At(kC), {Move(kC, kC)})}},
    {"buttons go at once, within the period too, with the position as it is",
     50,
     true,
     0,
     {S(0, At(kC), {Move(kC, kC)}),
      S(5, At(kC + 10, JOY_BUTTON1), {Down(JOY_BUTTON1CHG | JOY_BUTTON1, kC + 10)}),
      S(6, At(kC + 10, 0), {Up(JOY_BUTTON1CHG, kC + 10)}),
      S(50, At(kC + 10, 0), {Move(kC + 10, kC)})}},
    {"in one sample the move, then the buttons that went up, then those that went down",
     50,
     true,
     0,
     {S(0, At(kC, JOY_BUTTON1), {Move(kC, kC, JOY_BUTTON1), Down(JOY_BUTTON1CHG | JOY_BUTTON1)}),
      S(60, At(kC + 10, JOY_BUTTON3),
        {Move(kC + 10, kC, JOY_BUTTON3), Up(JOY_BUTTON1CHG | JOY_BUTTON3, kC + 10),
         Down(JOY_BUTTON3CHG | JOY_BUTTON3, kC + 10)})}},
    {"pulled out with a button held: its release where the stick was, once",
     50,
     true,
     0,
     {S(0, At(kC + 5, JOY_BUTTON1 | JOY_BUTTON2),
        {Move(kC + 5, kC, JOY_BUTTON1 | JOY_BUTTON2),
         Down(JOY_BUTTON1CHG | JOY_BUTTON2CHG | JOY_BUTTON1 | JOY_BUTTON2, kC + 5)}),
      Gone(10, {Up(JOY_BUTTON1CHG | JOY_BUTTON2CHG, kC + 5)}), Gone(11), Gone(200)}},
    {"back after a still spell: a move where it is, and what it holds goes down again",
     50,
     true,
     0,
     {S(0, At(kC, JOY_BUTTON1), {Move(kC, kC, JOY_BUTTON1), Down(JOY_BUTTON1CHG | JOY_BUTTON1)}),
      Gone(10, {Up(JOY_BUTTON1CHG)}),
      S(80, At(kC, JOY_BUTTON2), {Move(kC, kC, JOY_BUTTON2), Down(JOY_BUTTON2CHG | JOY_BUTTON2)}),
      S(81, At(kC, JOY_BUTTON2))}},
    {"back within the period: its move waits for the period, as any move",
     50,
     true,
     0,
     {S(0, At(kC), {Move(kC, kC)}), Gone(10), S(20, At(kC)), S(50, At(kC), {Move(kC, kC)})}},
    {"the end of the capture releases what is held",
     50,
     true,
     0,
     {S(0, At(kC, JOY_BUTTON1 | JOY_BUTTON4),
        {Move(kC, kC, JOY_BUTTON1 | JOY_BUTTON4),
         Down(JOY_BUTTON1CHG | JOY_BUTTON4CHG | JOY_BUTTON1 | JOY_BUTTON4)}),
      S(3, At(kC + 7, JOY_BUTTON4), {Up(JOY_BUTTON1CHG | JOY_BUTTON4, kC + 7)}),
      End({Up(JOY_BUTTON4CHG, kC + 7)}), End()}},
    {"the end of a capture with nothing held posts nothing",
     50,
     true,
     0,
     {S(0, At(kC), {Move(kC, kC)}), S(1, At(kC, JOY_BUTTON2), {Down(JOY_BUTTON2CHG | JOY_BUTTON2)}),
      S(2, At(kC), {Up(JOY_BUTTON2CHG)}), End()}},
    {"the end of a capture whose joystick is out posts nothing more",
     50,
     true,
     0,
     {S(0, At(kC, JOY_BUTTON1), {Move(kC, kC, JOY_BUTTON1), Down(JOY_BUTTON1CHG | JOY_BUTTON1)}),
      Gone(1, {Up(JOY_BUTTON1CHG)}), End()}},
};

// The same test also runs the gamepad rows further down; the first argument keeps the two sets'
// names apart.
INSTANTIATE_TEST_SUITE_P(Polling, PollingTest, testing::ValuesIn(kPolling));

// A gamepad's further axes, buttons 5 to 16 and hat.

JoystickPost AxisMove(std::uint16_t message, std::uint16_t position, std::uint16_t buttons = 0) {
  // lParam is the one axis's position, not a packed pair as for X and Y. These moves are marked as
  // replacing too.
  return {.message = message, .wParam = buttons, .lParam = position, .replacing = true};
}

// Change and state are in separate words here, wParam for what changed and lParam for what is
// down, where the first four buttons share wParam.
JoystickPost MoreDown(std::uint16_t changed, std::uint16_t down) {
  return {.message = MM_JOY1MOREBUTTONDOWN, .wParam = changed, .lParam = down};
}

// The second argument is the state after the whole sample. If the hat goes right as button 16 is
// let go, JOY_HATRIGHT is already in this message's lParam, ahead of the down message that reports
// the change.
JoystickPost MoreUp(std::uint16_t changed, std::uint16_t down) {
  return {.message = MM_JOY1MOREBUTTONUP, .wParam = changed, .lParam = down};
}

// X at x, Y centred, Z at z, R, U and V centred.
JoystickSample Pad(std::uint16_t x, std::uint16_t z, std::uint16_t buttons = 0,
                   std::uint8_t hat = 0) {
  return {.x = x,
          .y = kCentre,
          .buttons = buttons,
          .moreAxes = {z, kCentre, kCentre, kCentre},
          .hat = hat};
}

// The further buttons' messages count from button 5, so a sample's bit is moved down by four: bit
// 4 becomes 0x0001 and bit 15 becomes 0x0800. Together they are the 0x0801 in the rows below.
constexpr std::uint16_t kE = 1u << 4;   // button 5, bit 0 of MM_JOY1MOREBUTTON...
constexpr std::uint16_t kP = 1u << 15;  // button 16, bit 11

// The hat's bits are 1 up, 2 right, 4 down and 8 left, and they add up: going from 1 to 3 reports
// only JOY_HATRIGHT as changed. In one sample the further axes' moves come before that of X and Y.
// Each axis has its own period: Z posted at 60 is next due at 110, while X, which changes at 61,
// goes at once. A device with two further axes posts Z and R and nothing for U and V.
const PollingCase kGamepad[] = {
    {"a further axis is taken where it stands at the start, and posts once it moves",
     50,
     true,
     0,
     {S(0, Pad(kC, 100), {Move(kC, kC)}), S(1, Pad(kC, 100)),
      S(2, Pad(kC, 101), {AxisMove(MM_JOY1ZMOVE, 101)})},
     4},
    {"each axis is paced on its own: X and Y go as they would without it",
     50,
     true,
     0,
     {S(0, Pad(kC, kC), {Move(kC, kC)}), S(60, Pad(kC, kC + 10), {AxisMove(MM_JOY1ZMOVE, kC + 10)}),
      S(61, Pad(kC + 10, kC + 20), {Move(kC + 10, kC)}), S(109, Pad(kC + 10, kC + 20)),
      S(110, Pad(kC + 10, kC + 20), {AxisMove(MM_JOY1ZMOVE, kC + 20)})},
     4},
    {"a further axis's threshold counts from its own last move",
     50,
     true,
     100,
     {S(0, Pad(kC, kC), {Move(kC, kC)}), S(60, Pad(kC, kC + 60)), S(61, Pad(kC, kC + 100)),
      S(62, Pad(kC, kC + 101), {AxisMove(MM_JOY1ZMOVE, kC + 101)})},
     4},
    {"not only changes: every further axis the device has, every period",
     10,
     false,
     0,
     {S(0, Pad(kC, 5), {AxisMove(MM_JOY1ZMOVE, 5), AxisMove(MM_JOY1RMOVE, kC), Move(kC, kC)}),
      S(5, Pad(kC, 5)),
      S(10, Pad(kC, 5), {AxisMove(MM_JOY1ZMOVE, 5), AxisMove(MM_JOY1RMOVE, kC), Move(kC, kC)})},
     2},
    {"buttons 5 to 16 and the hat, with their own change and state bits",
     50,
     true,
     0,
     {S(0, Pad(kC, kC), {Move(kC, kC)}),
      S(1, Pad(kC, kC, kE | kP, 1), {MoreDown(0x0801 | JOY_HATUP, 0x0801 | JOY_HATUP)}),
      S(2, Pad(kC, kC, kE, 3),
        {MoreUp(0x0800, 0x0001 | JOY_HATUP | JOY_HATRIGHT),
         MoreDown(JOY_HATRIGHT, 0x0001 | JOY_HATUP | JOY_HATRIGHT)})},
     4},
    {"every button that went up, of either kind, before every one that went down",
     50,
     true,
     0,
     {S(0, Pad(kC, kC, JOY_BUTTON1),
        {Move(kC, kC, JOY_BUTTON1), Down(JOY_BUTTON1CHG | JOY_BUTTON1)}),
      S(1, Pad(kC, kC, kE), {Up(JOY_BUTTON1CHG), MoreDown(0x0001, 0x0001)}),
      S(2, Pad(kC, kC, JOY_BUTTON1), {MoreUp(0x0001, 0), Down(JOY_BUTTON1CHG | JOY_BUTTON1)})},
     4},
    {"pulled out, and at the end of the capture, what is held of them is let go",
     50,
     true,
     0,
     {S(0, Pad(kC, kC, JOY_BUTTON2 | kP, 8),
        {Move(kC, kC, JOY_BUTTON2), Down(JOY_BUTTON2CHG | JOY_BUTTON2),
         MoreDown(0x0800 | JOY_HATLEFT, 0x0800 | JOY_HATLEFT)}),
      Gone(5, {Up(JOY_BUTTON2CHG), MoreUp(0x0800 | JOY_HATLEFT, 0)}), Gone(6),
      S(80, Pad(kC, kC, 0, 4), {Move(kC, kC), MoreDown(JOY_HATDOWN, JOY_HATDOWN)}),
      End({MoreUp(JOY_HATDOWN, 0)}), End()},
     4},
};

INSTANTIATE_TEST_SUITE_P(Gamepad, PollingTest, testing::ValuesIn(kGamepad));

// NextSample tells the caller when to call again. Sampled every tick, that is the next whole
// millisecond counted from the start, whatever the stick does.
TEST(PollingScheduleTest, SampledEveryTickTheNextSampleIsTheTickAfterTheLastOne) {
  constexpr auto kTick = mm::JoystickWake::EveryTick;
  const auto start = mm::JoystickClock::time_point() + std::chrono::hours(1);
  mm::JoystickPolling polling(kWindow, std::chrono::milliseconds(50), true, start);
  // Before any sample, the first one is due at the start itself.
  EXPECT_EQ(polling.NextSample(), start);

  polling.Sample(start, At(kCentre), 0, kTick);
  EXPECT_EQ(polling.NextSample(), start + std::chrono::milliseconds(1));
  polling.Sample(start + std::chrono::microseconds(7300), At(kCentre), 0, kTick);  // held up
  // The sample came at 7.3 ms, within tick 7, so the next is due at 8. The missed ticks 2 to 6 are
  // not made up for, and the lateness is not carried on to 8.3.
  EXPECT_EQ(polling.NextSample(), start + std::chrono::milliseconds(8));
  // An absent joystick is still asked for every tick, which is how its return is noticed in this
  // mode.
  polling.Unplugged(start + std::chrono::milliseconds(8), kTick);
  EXPECT_EQ(polling.NextSample(), start + std::chrono::milliseconds(9));
}

// Woken by input, a capture is due only when a move waits for its period (X and Y's, or a
// further axis's), or, when not only changes count, a period after each move.
TEST(PollingScheduleTest, WokenByInputNothingIsDueButWhatThePeriodHolds) {
  using std::chrono::milliseconds;
  constexpr auto kInput = mm::JoystickWake::OnInput;
  const auto start = mm::JoystickClock::time_point() + std::chrono::hours(1);
  // The last argument gives the capture one further axis, Z, which the second half of the test
  // needs.
  mm::JoystickPolling polling(kWindow, milliseconds(50), true, start, 1);
  EXPECT_EQ(polling.NextSample(), start);

  polling.Sample(start, At(kCentre), 0, kInput);
  // Nullopt means that no time is set and the caller can wait for input alone. The stick is still
  // and its position has been posted.
  EXPECT_EQ(polling.NextSample(), std::nullopt);
  // The last move was at 0 and the period of 50 ms is long over, so nothing is left waiting after
  // this one.
  polling.Sample(start + milliseconds(400), At(kCentre + 10), 0, kInput);  // goes at once
  EXPECT_EQ(polling.NextSample(), std::nullopt);
  polling.Sample(start + milliseconds(410), At(kCentre + 20), 0, kInput);  // held
  // The change at 410 falls within the period of the move at 400, so it is due at 400 + 50.
  // Without this time a stick that stopped here would bring no more input, and its last position
  // would not be posted.
  EXPECT_EQ(polling.NextSample(), start + milliseconds(450));
  polling.Sample(start + milliseconds(450), At(kCentre + 20), 0, kInput);  // goes
  EXPECT_EQ(polling.NextSample(), std::nullopt);

  // X and Y stay where the last move left them, so that Z alone decides what is due.
  JoystickSample z = At(kCentre + 20);
  z.moreAxes[0] = 1000;
  // Z was 0 in the samples so far, and no move of its own holds it back.
  polling.Sample(start + milliseconds(460), z, 0, kInput);  // Z goes, X and Y still
  z.moreAxes[0] = 2000;
  polling.Sample(start + milliseconds(470), z, 0, kInput);  // Z held
  // Counted from Z's own move at 460, not from that of X and Y at 450, which would give 500.
  EXPECT_EQ(polling.NextSample(), start + milliseconds(510));
  polling.Unplugged(start + milliseconds(480), kInput);
  // The waiting Z move is dropped with the device: there is no position left to post, and its
  // return is expected to come as input.
  EXPECT_EQ(polling.NextSample(), std::nullopt);

  // With changes not required, the still stick owes a move every 10 ms. No input would come to
  // wake the capture, so a time must be set after each move.
  mm::JoystickPolling everyPeriod(kWindow, milliseconds(10), false, start);
  everyPeriod.Sample(start, At(kCentre), 0, kInput);
  EXPECT_EQ(everyPeriod.NextSample(), start + milliseconds(10));
  everyPeriod.Sample(start + milliseconds(10), At(kCentre), 0, kInput);
  EXPECT_EQ(everyPeriod.NextSample(), start + milliseconds(20));
}

}  // namespace
