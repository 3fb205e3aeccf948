#include "platform/mm/joystick/joystick_driver.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/fakes/recording_poster.h"
#include "tests/support/append_to_file.h"
#include "tests/support/fifo_writer.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/support/sdl_test_pad.h"

namespace {

using testing::ElementsAre;

constexpr HWND kWindow = 1;
constexpr HWND kOtherWindow = 2;
constexpr std::uint16_t kCentre = 32768;
constexpr const char* kVirtualJoystick = "VELVIX_VIRTUAL_JOYSTICK";

constexpr std::uint32_t Position(std::uint16_t x, std::uint16_t y) {
  return x | static_cast<std::uint32_t>(y) << 16;
}

PostedMessage Move(std::uint16_t x, std::uint16_t y, std::uint16_t buttons) {
  return {kWindow, MM_JOY1MOVE, buttons, Position(x, y)};
}

PostedMessage Down(std::uint16_t wParam, std::uint32_t lParam = Position(kCentre, kCentre)) {
  return {kWindow, MM_JOY1BUTTONDOWN, wParam, lParam};
}

PostedMessage Up(std::uint16_t wParam, std::uint32_t lParam = Position(kCentre, kCentre)) {
  return {kWindow, MM_JOY1BUTTONUP, wParam, lParam};
}

bool IsPending(const RecordingPoster& poster, const PostedMessage& message) {
  const auto pending = poster.Pending();
  return std::find(pending.begin(), pending.end(), message) != pending.end();
}

// A driver whose joystick 1 is the virtual joystick, set by lines appended to a file.
class VirtualJoystickDriverTest : public testing::Test {
 protected:
  VirtualJoystickDriverTest() { AppendToFile(path_, ""); }

  void Set(std::uint16_t x, std::uint16_t y, std::uint8_t buttons) {
    char line[32];
    std::snprintf(line, sizeof line, "%u %u %u\n", x, y, buttons);
    AppendToFile(path_, line);
  }
  // A whole line, for the gamepad's further axes, buttons and hat.
  void SetLine(const std::string& line) { AppendToFile(path_, line + "\n"); }
  bool WaitFor(const PostedMessage& message) {
    return poster_.WaitUntil([&] { return IsPending(poster_, message); });
  }
  // Captures for kWindow at a period of a millisecond, takes the first poll's move, and lets
  // the period pass: the virtual joystick's lines wake the driver at once, and a line within the
  // period would have its move wait for the period's end while its buttons go.
  void CaptureAtCentre(bool changed = true) {
    ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, changed), MMSYSERR_NOERROR);
    ASSERT_TRUE(WaitFor(Move(kCentre, kCentre, 0)));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    poster_.Take();
  }

  ScratchFolder dir_;
  const std::string path_ = (dir_ / "joystick").string();
  // The driver, and with it every thread of its own and of SDL's, ends before the environment
  // is put back, so none of them can read it while it changes.
  ScopedEnvVar virtualJoystick_{kVirtualJoystick, path_};
  RecordingPoster poster_;
  std::unique_ptr<mm::JoystickDriver> driver_ =
      std::make_unique<mm::JoystickDriver>(poster_.Poster());
};

TEST_F(VirtualJoystickDriverTest, DescribesTheVirtualJoystick) {
  JOYCAPS caps;
  ASSERT_EQ(driver_->joyGetDevCaps(JOYSTICKID1, caps), MMSYSERR_NOERROR);

  EXPECT_EQ(caps.szPname, "Velvix virtual joystick");
  EXPECT_EQ(caps.wNumButtons, 16);
  EXPECT_EQ(caps.wNumAxes, 6);
  EXPECT_EQ(caps.wNumHats, 1);
  EXPECT_EQ(caps.wZmax, 65535);
  EXPECT_EQ(caps.wXmin, 0);
  EXPECT_EQ(caps.wXmax, 65535);
  EXPECT_EQ(caps.wYmin, 0);
  EXPECT_EQ(caps.wYmax, 65535);
  EXPECT_EQ(caps.wPeriodMin, 1);
  EXPECT_EQ(caps.wPeriodMax, 1000);
}

TEST_F(VirtualJoystickDriverTest, TheVirtualJoystickIsJoystick1BesideAnotherDevice) {
  SdlTestPad pad;
  ASSERT_TRUE(pad.Plug("Test pad", 0, 0, 0));  // listed by SDL before the virtual joystick
  JOYCAPS caps;
  ASSERT_EQ(driver_->joyGetDevCaps(JOYSTICKID1, caps), MMSYSERR_NOERROR);

  EXPECT_EQ(caps.szPname, "Velvix virtual joystick");
}

enum class Operation { Caps, Capture, Threshold, Release };

struct IdCase {
  Operation operation;
  std::uint16_t joyId;
};

void PrintTo(const IdCase& row, std::ostream* out) {
  const char* names[] = {"caps", "capture", "threshold", "release"};
  *out << names[static_cast<int>(row.operation)] << " of joystick " << row.joyId;
}

class JoystickIdTest : public VirtualJoystickDriverTest,
                       public testing::WithParamInterface<IdCase> {
 protected:
  MMRESULT Call(const IdCase& row) {
    JOYCAPS caps;
    switch (row.operation) {
      case Operation::Caps:
        return driver_->joyGetDevCaps(row.joyId, caps);
      case Operation::Capture:
        return driver_->joySetCapture(kWindow, row.joyId, 10, true);
      case Operation::Threshold:
        return driver_->joySetThreshold(row.joyId, 10);
      case Operation::Release:
        return driver_->joyReleaseCapture(row.joyId);
    }
    return MMSYSERR_ERROR;
  }
};

TEST_P(JoystickIdTest, KnowsNoJoystickBeyondJoystick4) {
  EXPECT_EQ(Call(GetParam()), JOYERR_PARMS);
}

const IdCase kOtherIds[] = {
    {Operation::Caps, 4},     {Operation::Caps, 0xFFFF},    {Operation::Capture, 4},
    {Operation::Capture, 15}, {Operation::Threshold, 4},    {Operation::Threshold, 0xFFFF},
    {Operation::Release, 4},  {Operation::Release, 0xFFFF},
};

INSTANTIATE_TEST_SUITE_P(OtherIds, JoystickIdTest, testing::ValuesIn(kOtherIds));

struct CaptureCase {
  HWND window;
  std::uint16_t period;
  MMRESULT result;
};

void PrintTo(const CaptureCase& row, std::ostream* out) {
  *out << "window " << row.window << ", period " << row.period;
}

class CaptureArgumentsTest : public VirtualJoystickDriverTest,
                             public testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureArgumentsTest, AcceptsPeriodsWithinTheLimitsForAWindow) {
  const CaptureCase& row = GetParam();
  EXPECT_EQ(driver_->joySetCapture(row.window, JOYSTICKID1, row.period, true), row.result);
}

const CaptureCase kCaptureArguments[] = {
    {kWindow, 0, JOYERR_PARMS},        {kWindow, 1, MMSYSERR_NOERROR},
    {kWindow, 1000, MMSYSERR_NOERROR}, {kWindow, 1001, JOYERR_PARMS},
    {kWindow, 65535, JOYERR_PARMS},    {0, 50, JOYERR_PARMS},  // no window to post to
};

INSTANTIATE_TEST_SUITE_P(Arguments, CaptureArgumentsTest, testing::ValuesIn(kCaptureArguments));

TEST_F(VirtualJoystickDriverTest, CapturesForOneWindowAtATime) {
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 10, true), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 10, true), JOYERR_NOCANDO);
  EXPECT_EQ(driver_->joySetCapture(kOtherWindow, JOYSTICKID1, 10, true), JOYERR_NOCANDO);
  EXPECT_EQ(driver_->joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_->joySetCapture(kOtherWindow, JOYSTICKID1, 10, true), MMSYSERR_NOERROR);
}

// With the highest threshold nothing but the start of a capture can make a move.
TEST_F(VirtualJoystickDriverTest, EveryCaptureStartsWithAMoveThoughNothingMoved) {
  driver_->joySetThreshold(JOYSTICKID1, 65535);
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitFor(Move(kCentre, kCentre, 0)));
  driver_->joyReleaseCapture(JOYSTICKID1);
  EXPECT_THAT(poster_.Take(), ElementsAre(Move(kCentre, kCentre, 0)));

  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  EXPECT_TRUE(WaitFor(Move(kCentre, kCentre, 0)));
}

struct ThresholdCase {
  std::uint16_t threshold;
  std::uint16_t x;
  std::uint16_t y;
  bool moves;
};

void PrintTo(const ThresholdCase& row, std::ostream* out) {
  *out << "threshold " << row.threshold << ", to " << row.x << " " << row.y;
}

class ThresholdTest : public VirtualJoystickDriverTest,
                      public testing::WithParamInterface<ThresholdCase> {};

// The new position comes with button 1 pressed: the button-down shows that the poll which saw
// the position has been made, and a move, if that poll posted one, comes before it.
TEST_P(ThresholdTest, PostsAMoveOnlyBeyondTheThreshold) {
  const ThresholdCase& row = GetParam();
  driver_->joySetThreshold(JOYSTICKID1, row.threshold);
  CaptureAtCentre();
  Set(row.x, row.y, 0b0001);
  const PostedMessage down = Down(JOY_BUTTON1CHG | JOY_BUTTON1, Position(row.x, row.y));
  ASSERT_TRUE(WaitFor(down));

  const auto expected =
      row.moves ? std::vector{Move(row.x, row.y, JOY_BUTTON1), down} : std::vector{down};
  EXPECT_EQ(poster_.Pending(), expected);
}

const ThresholdCase kThresholds[] = {
    {100, kCentre + 100, kCentre, false}, {100, kCentre + 101, kCentre, true},
    {100, kCentre - 100, kCentre, false}, {100, kCentre, kCentre - 101, true},
    {100, kCentre, kCentre + 100, false}, {0, kCentre + 1, kCentre, true},
    {0, kCentre, kCentre, false},         {65535, 0, 65535, false},
};

INSTANTIATE_TEST_SUITE_P(Thresholds, ThresholdTest, testing::ValuesIn(kThresholds));

TEST_F(VirtualJoystickDriverTest, ANewThresholdAppliesToTheRunningCapture) {
  driver_->joySetThreshold(JOYSTICKID1, 1000);
  CaptureAtCentre();
  driver_->joySetThreshold(JOYSTICKID1, 10);
  Set(kCentre + 50, kCentre, 0b0001);
  const PostedMessage down = Down(JOY_BUTTON1CHG | JOY_BUTTON1, Position(kCentre + 50, kCentre));
  ASSERT_TRUE(WaitFor(down));

  EXPECT_THAT(poster_.Pending(), ElementsAre(Move(kCentre + 50, kCentre, JOY_BUTTON1), down));
}

TEST_F(VirtualJoystickDriverTest, PostsAMoveEveryPollWhenNotOnlyChanges) {
  CaptureAtCentre(false);

  EXPECT_TRUE(poster_.WaitUntil([&] { return poster_.Accepted(kWindow) >= 5; }));
}

struct ButtonCase {
  std::uint8_t before;
  std::uint8_t after;
  std::vector<PostedMessage> posted;
};

void PrintTo(const ButtonCase& row, std::ostream* out) {
  *out << "buttons " << int{row.before} << " to " << int{row.after};
}

class ButtonTest : public VirtualJoystickDriverTest,
                   public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, PostsTheChangeAndStateBits) {
  const ButtonCase& row = GetParam();
  CaptureAtCentre();
  if (row.before != 0) {
    Set(kCentre, kCentre, row.before);
    ASSERT_TRUE(WaitFor(Down(static_cast<std::uint16_t>(row.before << 8 | row.before))));
    poster_.Take();
  }
  Set(kCentre, kCentre, row.after);
  ASSERT_TRUE(WaitFor(row.posted.back()));  // a poll posts all of its messages in one go

  EXPECT_EQ(poster_.Pending(), row.posted);
}

const ButtonCase kButtons[] = {
    {0b0000, 0b0001, {Down(JOY_BUTTON1CHG | JOY_BUTTON1)}},
    {0b0001, 0b0000, {Up(JOY_BUTTON1CHG)}},
    {0b0001, 0b0011, {Down(JOY_BUTTON2CHG | JOY_BUTTON1 | JOY_BUTTON2)}},
    {0b0011, 0b0001, {Up(JOY_BUTTON2CHG | JOY_BUTTON1)}},
    {0b0000, 0b0101, {Down(JOY_BUTTON1CHG | JOY_BUTTON3CHG | JOY_BUTTON1 | JOY_BUTTON3)}},
    {0b1111, 0b0000, {Up(JOY_BUTTON1CHG | JOY_BUTTON2CHG | JOY_BUTTON3CHG | JOY_BUTTON4CHG)}},
    {0b0000, 0b1000, {Down(JOY_BUTTON4CHG | JOY_BUTTON4)}},
    // One went up and another down within a poll: the up first.
    {0b0001, 0b0100, {Up(JOY_BUTTON1CHG | JOY_BUTTON3), Down(JOY_BUTTON3CHG | JOY_BUTTON3)}},
    {0b1010,
     0b0101,
     {Up(JOY_BUTTON2CHG | JOY_BUTTON4CHG | JOY_BUTTON1 | JOY_BUTTON3),
      Down(JOY_BUTTON1CHG | JOY_BUTTON3CHG | JOY_BUTTON1 | JOY_BUTTON3)}},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest, testing::ValuesIn(kButtons));

// The other window's capture shows that polls go on, and none of them reaches the first.
TEST_F(VirtualJoystickDriverTest, PostsNothingAfterTheRelease) {
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, false), MMSYSERR_NOERROR);
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Accepted(kWindow) >= 3; }));
  driver_->joyReleaseCapture(JOYSTICKID1);
  const int posted = poster_.Accepted(kWindow);

  ASSERT_EQ(driver_->joySetCapture(kOtherWindow, JOYSTICKID1, 1, false), MMSYSERR_NOERROR);
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Accepted(kOtherWindow) >= 3; }));
  EXPECT_EQ(poster_.Accepted(kWindow), posted);
}

// What the window saw go down and not up is released before the release returns, so the
// window handles that before anything that comes after; it comes where the stick stands.
TEST_F(VirtualJoystickDriverTest, TheReleaseReportsTheHeldButtonsReleasedBeforeItReturns) {
  CaptureAtCentre();
  Set(kCentre + 500, kCentre, 0b0011);
  const std::uint32_t at = Position(kCentre + 500, kCentre);
  ASSERT_TRUE(WaitFor(Down(JOY_BUTTON1CHG | JOY_BUTTON2CHG | JOY_BUTTON1 | JOY_BUTTON2, at)));
  poster_.Take();

  ASSERT_EQ(driver_->joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
  EXPECT_THAT(poster_.Take(), ElementsAre(Up(JOY_BUTTON1CHG | JOY_BUTTON2CHG, at)));
  ASSERT_EQ(driver_->joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
  EXPECT_THAT(poster_.Take(), ElementsAre()) << "released once";
}

// At the longest period a move goes at most once a second, but a button goes at once: the move
// the stick made with it waits for the period, and then goes.
TEST_F(VirtualJoystickDriverTest, AButtonGoesAtOnceAndTheMoveWithItWaitsForThePeriod) {
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1000, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitFor(Move(kCentre, kCentre, 0)));
  poster_.Take();
  Set(kCentre + 100, kCentre, 0b0001);
  const PostedMessage down = Down(JOY_BUTTON1CHG | JOY_BUTTON1, Position(kCentre + 100, kCentre));
  ASSERT_TRUE(WaitFor(down));
  EXPECT_THAT(poster_.Pending(), ElementsAre(down)) << "the move waits for the period";

  const PostedMessage move = Move(kCentre + 100, kCentre, JOY_BUTTON1);
  ASSERT_TRUE(WaitFor(move));
  EXPECT_THAT(poster_.Pending(), ElementsAre(down, move));
}

TEST_F(VirtualJoystickDriverTest, ReleasingWhenFreeIsHarmless) {
  EXPECT_EQ(driver_->joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 10, true), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_->joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_->joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
}

TEST_F(VirtualJoystickDriverTest, EndsTheCaptureOfAWindowThatIsGone) {
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, false), MMSYSERR_NOERROR);
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Accepted(kWindow) >= 1; }));
  poster_.DestroyWindow(kWindow);
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Refused(kWindow) >= 1; }));

  EXPECT_EQ(driver_->joySetCapture(kOtherWindow, JOYSTICKID1, 1, false), MMSYSERR_NOERROR);
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Accepted(kOtherWindow) >= 3; }));
  EXPECT_EQ(poster_.Refused(kWindow), 1);
}

// The further axes, buttons and hat of the virtual joystick, a gamepad.

PostedMessage AxisMove(std::uint16_t message, std::uint16_t position, std::uint16_t buttons = 0) {
  return {kWindow, message, buttons, position};
}

PostedMessage MoreDown(std::uint16_t changed, std::uint16_t down) {
  return {kWindow, MM_JOY1MOREBUTTONDOWN, changed, down};
}

PostedMessage MoreUp(std::uint16_t changed, std::uint16_t down) {
  return {kWindow, MM_JOY1MOREBUTTONUP, changed, down};
}

struct AxisCase {
  const char* line;                   // after a capture at the centre with threshold 100
  std::vector<PostedMessage> posted;  // ending with the button-down of button A, held in line
};

void PrintTo(const AxisCase& row, std::ostream* out) {
  *out << row.line;
}

class MoreAxesTest : public VirtualJoystickDriverTest,
                     public testing::WithParamInterface<AxisCase> {};

// Each further axis has its own move, posted beyond the threshold from its own last one; the
// button A pressed in the same line shows that the poll was made.
TEST_P(MoreAxesTest, PostEachAxisBeyondTheThresholdFromItsOwnLastMove) {
  const AxisCase& row = GetParam();
  driver_->joySetThreshold(JOYSTICKID1, 100);
  CaptureAtCentre();
  SetLine(row.line);
  ASSERT_TRUE(WaitFor(row.posted.back()));

  EXPECT_EQ(poster_.Pending(), row.posted);
}

const PostedMessage kDownA = Down(JOY_BUTTON1CHG | JOY_BUTTON1);

const AxisCase kMoreAxes[] = {
    {"32768 32768 1 32869 32768 32768 32768", {AxisMove(MM_JOY1ZMOVE, 32869, JOY_BUTTON1), kDownA}},
    {"32768 32768 1 32868 32768 32768 32768", {kDownA}},
    {"32768 32768 1 32768 32667 32768 32768", {AxisMove(MM_JOY1RMOVE, 32667, JOY_BUTTON1), kDownA}},
    {"32768 32768 1 32768 32768 0 65535",
     {AxisMove(MM_JOY1UMOVE, 0, JOY_BUTTON1), AxisMove(MM_JOY1VMOVE, 65535, JOY_BUTTON1), kDownA}},
    // X and Y's move comes after the further axes', its threshold measured on X and Y alone.
    {"32869 32768 1 32768 32768 32768 33000",
     {AxisMove(MM_JOY1VMOVE, 33000, JOY_BUTTON1), Move(32869, 32768, JOY_BUTTON1),
      Down(JOY_BUTTON1CHG | JOY_BUTTON1, Position(32869, kCentre))}},
    {"32768 32768 1 32868 32868 32668 32668 3",
     {kDownA, MoreDown(JOY_HATUP | JOY_HATRIGHT, 0x3000)}},
};

INSTANTIATE_TEST_SUITE_P(Axes, MoreAxesTest, testing::ValuesIn(kMoreAxes));

// Small steps that stay within the threshold from the last move add up until they leave it.
TEST_F(VirtualJoystickDriverTest, AFurtherAxisIsMeasuredFromItsLastMoveNotItsLastPoll) {
  driver_->joySetThreshold(JOYSTICKID1, 100);
  CaptureAtCentre();
  SetLine("32768 32768 1 32828 32768 32768 32768");
  ASSERT_TRUE(WaitFor(Down(JOY_BUTTON1CHG | JOY_BUTTON1)));
  SetLine("32768 32768 0 32888 32768 32768 32768");
  ASSERT_TRUE(WaitFor(Up(JOY_BUTTON1CHG)));

  EXPECT_THAT(poster_.Pending(), ElementsAre(Down(JOY_BUTTON1CHG | JOY_BUTTON1),
                                             AxisMove(MM_JOY1ZMOVE, 32888), Up(JOY_BUTTON1CHG)));
}

TEST_F(VirtualJoystickDriverTest, PostsEveryFurtherAxisEveryPollWhenNotOnlyChanges) {
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, false), MMSYSERR_NOERROR);
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Accepted(kWindow) >= 10; }));
  driver_->joyReleaseCapture(JOYSTICKID1);

  // Each poll replaces the moves still waiting, so one of each is left.
  EXPECT_THAT(poster_.Pending(), testing::UnorderedElementsAre(AxisMove(MM_JOY1ZMOVE, kCentre),
                                                               AxisMove(MM_JOY1RMOVE, kCentre),
                                                               AxisMove(MM_JOY1UMOVE, kCentre),
                                                               AxisMove(MM_JOY1VMOVE, kCentre),
                                                               Move(kCentre, kCentre, 0)));
}

struct MoreButtonCase {
  const char* before;  // a line with buttons held, or "" for none
  const char* after;
  std::vector<PostedMessage> posted;
};

void PrintTo(const MoreButtonCase& row, std::ostream* out) {
  *out << "from " << row.before << " to " << row.after;
}

class MoreButtonsTest : public VirtualJoystickDriverTest,
                        public testing::WithParamInterface<MoreButtonCase> {};

TEST_P(MoreButtonsTest, PostTheChangeAndStateBitsOfButtonsFiveToSixteenAndTheHat) {
  const MoreButtonCase& row = GetParam();
  CaptureAtCentre();
  if (*row.before != '\0') {
    SetLine(row.before);
    ASSERT_TRUE(poster_.WaitUntil([&] { return !poster_.Pending().empty(); }));
    poster_.Take();
  }
  SetLine(row.after);
  ASSERT_TRUE(WaitFor(row.posted.back()));

  EXPECT_EQ(poster_.Pending(), row.posted);
}

constexpr std::uint16_t kE = 0x0001;  // button 5 in MM_JOY1MOREBUTTON...
constexpr std::uint16_t kP = 0x0800;  // button 16

const MoreButtonCase kMoreButtons[] = {
    {"", "32768 32768 16", {MoreDown(kE, kE)}},
    {"32768 32768 16", "32768 32768 0", {MoreUp(kE, 0)}},
    {"", "32768 32768 0x8000", {MoreDown(kP, kP)}},
    {"32768 32768 0x8010", "32768 32768 0x0010", {MoreUp(kP, kE)}},
    // The first four keep their own messages, the change and state bits of the others apart.
    {"", "32768 32768 0x8011", {Down(JOY_BUTTON1CHG | JOY_BUTTON1), MoreDown(kE | kP, kE | kP)}},
    {"", "32768 32768 0 32768 32768 32768 32768 1", {MoreDown(JOY_HATUP, JOY_HATUP)}},
    {"", "32768 32768 0 32768 32768 32768 32768 8", {MoreDown(JOY_HATLEFT, JOY_HATLEFT)}},
    // From up to up and right: right goes down, up stays; then to right alone: up goes up.
    {"32768 32768 0 32768 32768 32768 32768 1",
     "32768 32768 0 32768 32768 32768 32768 3",
     {MoreDown(JOY_HATRIGHT, JOY_HATUP | JOY_HATRIGHT)}},
    {"32768 32768 0 32768 32768 32768 32768 3",
     "32768 32768 0 32768 32768 32768 32768 2",
     {MoreUp(JOY_HATUP, JOY_HATRIGHT)}},
    // A line of three numbers centres the hat.
    {"32768 32768 0 32768 32768 32768 32768 12",
     "32768 32768 0",
     {MoreUp(JOY_HATDOWN | JOY_HATLEFT, 0)}},
    // Every button that went up before every button that went down, of either kind.
    {"32768 32768 1", "32768 32768 16", {Up(JOY_BUTTON1CHG), MoreDown(kE, kE)}},
    {"32768 32768 16", "32768 32768 1", {MoreUp(kE, 0), Down(JOY_BUTTON1CHG | JOY_BUTTON1)}},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MoreButtonsTest, testing::ValuesIn(kMoreButtons));

// The virtual joystick's FIFO has its reader from the moment the driver is made, before anything
// asks for joystick 1, so that a writer never waits for a first "St&art"; what it wrote is where
// the stick stands when the capture comes.
TEST(VirtualJoystickFifoTest, HasAReaderFromTheStartAndKeepsWhatWasWrittenBeforeTheCapture) {
  ScratchFolder dir;
  const std::string fifo = (dir / "joystick").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ScopedEnvVar virtualJoystick(kVirtualJoystick, fifo);
  RecordingPoster poster;
  mm::JoystickDriver driver(poster.Poster());
  ASSERT_TRUE(WriteToFifo(fifo, "1000 2000 1\n"));

  ASSERT_EQ(driver.joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  EXPECT_TRUE(poster.WaitUntil([&] { return IsPending(poster, Move(1000, 2000, JOY_BUTTON1)); }));
  driver.joyReleaseCapture(JOYSTICKID1);
}

// No device at all: the environment names no virtual joystick and the machine has none.
class NoJoystickDriverTest : public testing::Test {
 protected:
  void SetUp() override {
    if (SdlTestPad::ConnectedCount() > 0) {
      GTEST_SKIP() << "this machine has a joystick";
    }
  }

  ScopedEnvVar noVirtualJoystick_{kVirtualJoystick, std::nullopt};
  RecordingPoster poster_;
  mm::JoystickDriver driver_{poster_.Poster()};
};

TEST_F(NoJoystickDriverTest, CapsSayUnplugged) {
  JOYCAPS caps;
  EXPECT_EQ(driver_.joyGetDevCaps(JOYSTICKID1, caps), JOYERR_UNPLUGGED);
}

TEST_F(NoJoystickDriverTest, CaptureSaysUnplugged) {
  EXPECT_EQ(driver_.joySetCapture(kWindow, JOYSTICKID1, 10, true), JOYERR_UNPLUGGED);
  EXPECT_EQ(driver_.joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
}

// Joystick 1 is a virtual device the test plugs in and pulls out itself.
class HotPlugDriverTest : public NoJoystickDriverTest {
 protected:
  // Captures joystick 1 with button 1 held and away from the centre, and takes what the first
  // poll posted; then pulls the device out.
  void CaptureAndUnplug() {
    ASSERT_TRUE(pad_.Plug("Test pad A", 1000, 0, 0b0001));
    ASSERT_EQ(driver_.joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
    ASSERT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, Down(0x0101, kAt)); }));
    poster_.Take();
    pad_.Unplug();
  }

  static constexpr std::uint32_t kAt = Position(kCentre + 1000, kCentre);
  SdlTestPad pad_;
};

// A device without a node to wake the driver (SDL's own virtual devices have none, as a node
// this user may not open would give none) is sampled at every tick instead: a move of it, which
// nothing announces, is still posted.
TEST_F(HotPlugDriverTest, ADeviceWithoutADescriptorIsSampledEveryTick) {
  ASSERT_TRUE(pad_.Plug("Test pad A", 0, 0, 0));
  ASSERT_EQ(driver_.joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(poster_.WaitUntil([&] { return !poster_.Pending().empty(); }));
  poster_.Take();
  pad_.Move(2000, -3000, 0);
  const PostedMessage move{kWindow, MM_JOY1MOVE, 0, Position(kCentre + 2000, kCentre - 3000)};

  EXPECT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, move); }));
}

// The button held as the device goes is let go of, as far as the window knows, so that a note
// it plays does not go on sounding; then nothing more comes while it is out.
TEST_F(HotPlugDriverTest, UnpluggedReleasesTheHeldButtonAndKeepsTheCapture) {
  CaptureAndUnplug();
  ASSERT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, Up(JOY_BUTTON1CHG, kAt)); }));
  JOYCAPS caps;
  EXPECT_EQ(driver_.joyGetDevCaps(JOYSTICKID1, caps), JOYERR_UNPLUGGED);
  // Nothing more is to happen, so there is nothing to wait for: give the driver a hundred
  // samples' time to post what it must not (the release again, say).
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  EXPECT_THAT(poster_.Pending(), ElementsAre(Up(JOY_BUTTON1CHG, kAt)));
  EXPECT_EQ(driver_.joySetCapture(kOtherWindow, JOYSTICKID1, 1, true), JOYERR_NOCANDO);
}

// The device comes back where it stood, so only the return itself can post the move; its
// button is up, as the window already knows.
TEST_F(HotPlugDriverTest, TheDevicePluggedBackResumesTheCaptureWithAMove) {
  CaptureAndUnplug();
  ASSERT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, Up(JOY_BUTTON1CHG, kAt)); }));
  poster_.Take();
  ASSERT_TRUE(pad_.Plug("Test pad A", 1000, 0, 0));
  const PostedMessage move{kWindow, MM_JOY1MOVE, 0, kAt};
  ASSERT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, move); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // for anything else to come

  EXPECT_THAT(poster_.Pending(), ElementsAre(move));
}

// Held again as it comes back, the button goes down again after the move.
TEST_F(HotPlugDriverTest, AButtonHeldAsTheDeviceComesBackGoesDownAgain) {
  CaptureAndUnplug();
  ASSERT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, Up(JOY_BUTTON1CHG, kAt)); }));
  poster_.Take();
  ASSERT_TRUE(pad_.Plug("Test pad A", 1000, 0, 0b0001));
  ASSERT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, Down(0x0101, kAt)); }));

  EXPECT_THAT(poster_.Pending(), ElementsAre(PostedMessage{kWindow, MM_JOY1MOVE, JOY_BUTTON1, kAt},
                                             Down(0x0101, kAt)));
}

// Another controller plugged in meanwhile is not the one the capture plays from; it is
// joystick 1 for the next capture.
TEST_F(HotPlugDriverTest, AnotherDevicePluggedInDoesNotResumeTheCapture) {
  CaptureAndUnplug();
  ASSERT_TRUE(poster_.WaitUntil([&] { return IsPending(poster_, Up(JOY_BUTTON1CHG, kAt)); }));
  poster_.Take();
  ASSERT_TRUE(pad_.Plug("Test pad B", 1000, 0, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a hundred samples' time
  EXPECT_THAT(poster_.Pending(), ElementsAre());

  JOYCAPS caps;
  ASSERT_EQ(driver_.joyGetDevCaps(JOYSTICKID1, caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.szPname, "Test pad B");
  ASSERT_EQ(driver_.joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_.joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  EXPECT_TRUE(poster_.WaitUntil([&] { return !poster_.Pending().empty(); }));
}

}  // namespace
