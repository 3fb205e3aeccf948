// Joysticks 2 to 4 beside joystick 1, on SDL's real joystick subsystem: several virtual
// joysticks (VELVIX_VIRTUAL_JOYSTICK with several paths, on files the test appends to), and
// virtual pads the test plugs in and pulls out itself. Each capture posts its own joystick's
// messages to its own window, follows its own device and ends on its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/mm/joystick/joystick_driver.h"
#include "tests/fakes/recording_poster.h"
#include "tests/support/append_to_file.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/support/sdl_test_pad.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::uint16_t kCentre = 32768;
constexpr const char* kVirtualJoystick = "VELVIX_VIRTUAL_JOYSTICK";

// Joystick N's capture posts to window N + 1 in these tests.
constexpr HWND WindowOf(std::uint16_t joyId) {
  return joyId + 1;
}

constexpr std::uint32_t Position(std::uint16_t x, std::uint16_t y) {
  return x | static_cast<std::uint32_t>(y) << 16;
}

PostedMessage Move(std::uint16_t joyId, std::uint16_t x, std::uint16_t y,
                   std::uint16_t buttons = 0) {
  return {WindowOf(joyId), JoyMessage(joyId, MM_JOY1MOVE), buttons, Position(x, y)};
}

PostedMessage Down(std::uint16_t joyId, std::uint16_t wParam,
                   std::uint32_t lParam = Position(kCentre, kCentre)) {
  return {WindowOf(joyId), JoyMessage(joyId, MM_JOY1BUTTONDOWN), wParam, lParam};
}

PostedMessage Up(std::uint16_t joyId, std::uint16_t wParam,
                 std::uint32_t lParam = Position(kCentre, kCentre)) {
  return {WindowOf(joyId), JoyMessage(joyId, MM_JOY1BUTTONUP), wParam, lParam};
}

std::vector<PostedMessage> PendingFor(const RecordingPoster& poster, HWND window) {
  std::vector<PostedMessage> pending = poster.Pending();
  std::erase_if(pending, [&](const PostedMessage& posted) { return posted.window != window; });
  return pending;
}

bool IsPending(const RecordingPoster& poster, const PostedMessage& message) {
  const auto pending = poster.Pending();
  return std::find(pending.begin(), pending.end(), message) != pending.end();
}

// Raw SDL value for a driver position.
constexpr Sint16 Sdl(int position) {
  return static_cast<Sint16>(position - 32768);
}

// The four virtual joysticks, each on a file of its own.
class SeveralVirtualJoysticksTest : public testing::Test {
 protected:
  SeveralVirtualJoysticksTest() {
    for (const std::string& path : paths_) {
      AppendToFile(path, "");
    }
  }

  void Set(std::uint16_t joyId, std::uint16_t x, std::uint16_t y, std::uint16_t buttons) {
    char line[32];
    std::snprintf(line, sizeof line, "%u %u %u\n", x, y, buttons);
    AppendToFile(paths_[joyId], line);
  }
  bool WaitFor(const PostedMessage& message) {
    return poster_.WaitUntil([&] { return IsPending(poster_, message); });
  }
  // Captures the joysticks at a period of a millisecond, each for its window, and takes their
  // first moves; then lets the period pass.
  void CaptureAtCentre(std::uint16_t joysticks, bool changed = true) {
    for (std::uint16_t joyId = 0; joyId < joysticks; ++joyId) {
      ASSERT_EQ(driver_->joySetCapture(WindowOf(joyId), joyId, 1, changed), MMSYSERR_NOERROR);
    }
    for (std::uint16_t joyId = 0; joyId < joysticks; ++joyId) {
      ASSERT_TRUE(WaitFor(Move(joyId, kCentre, kCentre))) << "joystick " << joyId + 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    poster_.Take();
  }
  std::string Name(std::uint16_t joyId) {
    JOYCAPS caps;
    return driver_->joyGetDevCaps(joyId, caps) == MMSYSERR_NOERROR ? caps.szPname : "(none)";
  }

  ScratchFolder dir_;
  const std::vector<std::string> paths_ = {(dir_ / "one").string(), (dir_ / "two").string(),
                                           (dir_ / "three").string(), (dir_ / "four").string()};
  ScopedEnvVar virtualJoysticks_{kVirtualJoystick,
                                 paths_[0] + ":" + paths_[1] + ":" + paths_[2] + ":" + paths_[3]};
  RecordingPoster poster_;
  std::unique_ptr<mm::JoystickDriver> driver_ =
      std::make_unique<mm::JoystickDriver>(poster_.Poster());
};

TEST_F(SeveralVirtualJoysticksTest, EachPathIsAJoystickOfItsOwnInOrder) {
  EXPECT_EQ(Name(JOYSTICKID1), "Velvix virtual joystick");
  EXPECT_EQ(Name(JOYSTICKID2), "Velvix virtual joystick 2");
  EXPECT_EQ(Name(JOYSTICKID3), "Velvix virtual joystick 3");
  EXPECT_EQ(Name(JOYSTICKID4), "Velvix virtual joystick 4");
}

// Each capture starts with its own joystick's move, and each line reaches only the capture of
// its own joystick, with that joystick's messages: the one wait watches every reader's signal.
TEST_F(SeveralVirtualJoysticksTest, FourCapturesAtOnceEachPostItsOwnMessages) {
  CaptureAtCentre(4);
  Set(JOYSTICKID3, 1000, 2000, 0b0001);
  const PostedMessage down3 = Down(JOYSTICKID3, JOY_BUTTON1CHG | JOY_BUTTON1, Position(1000, 2000));
  ASSERT_TRUE(WaitFor(down3));
  EXPECT_THAT(poster_.Take(), ElementsAre(Move(JOYSTICKID3, 1000, 2000, JOY_BUTTON1), down3));
  std::this_thread::sleep_for(std::chrono::milliseconds(2));  // for the period after that move

  for (std::uint16_t joyId = 0; joyId < 4; ++joyId) {
    Set(joyId, kCentre, kCentre, 0b0010);
  }
  for (std::uint16_t joyId = 0; joyId < 4; ++joyId) {
    ASSERT_TRUE(WaitFor(Down(joyId, JOY_BUTTON2CHG | JOY_BUTTON2))) << "joystick " << joyId + 1;
  }
  EXPECT_THAT(PendingFor(poster_, WindowOf(JOYSTICKID1)),
              ElementsAre(Down(JOYSTICKID1, JOY_BUTTON2CHG | JOY_BUTTON2)));
  EXPECT_THAT(PendingFor(poster_, WindowOf(JOYSTICKID4)),
              ElementsAre(Down(JOYSTICKID4, JOY_BUTTON2CHG | JOY_BUTTON2)));
  // Joystick 3 comes back to the centre and lets button A go as B goes down.
  EXPECT_THAT(PendingFor(poster_, WindowOf(JOYSTICKID3)),
              ElementsAre(Move(JOYSTICKID3, kCentre, kCentre, JOY_BUTTON2),
                          Up(JOYSTICKID3, JOY_BUTTON1CHG | JOY_BUTTON2),
                          Down(JOYSTICKID3, JOY_BUTTON2CHG | JOY_BUTTON2)));
}

// Each joystick's threshold is its own: the same move goes for one and not for the other.
TEST_F(SeveralVirtualJoysticksTest, EachJoystickHasItsOwnThreshold) {
  driver_->joySetThreshold(JOYSTICKID1, 65535);
  driver_->joySetThreshold(JOYSTICKID2, 100);
  CaptureAtCentre(2);
  Set(JOYSTICKID1, kCentre + 1000, kCentre, 0b0001);
  Set(JOYSTICKID2, kCentre + 1000, kCentre, 0b0001);
  const std::uint32_t at = Position(kCentre + 1000, kCentre);
  ASSERT_TRUE(WaitFor(Down(JOYSTICKID1, JOY_BUTTON1CHG | JOY_BUTTON1, at)));
  ASSERT_TRUE(WaitFor(Down(JOYSTICKID2, JOY_BUTTON1CHG | JOY_BUTTON1, at)));

  EXPECT_THAT(PendingFor(poster_, WindowOf(JOYSTICKID1)),
              ElementsAre(Down(JOYSTICKID1, JOY_BUTTON1CHG | JOY_BUTTON1, at)));
  EXPECT_THAT(PendingFor(poster_, WindowOf(JOYSTICKID2)),
              ElementsAre(Move(JOYSTICKID2, kCentre + 1000, kCentre, JOY_BUTTON1),
                          Down(JOYSTICKID2, JOY_BUTTON1CHG | JOY_BUTTON1, at)));
}

// The release of one joystick lets go of what it held and of nothing else; the other goes on.
TEST_F(SeveralVirtualJoysticksTest, ReleasingOneJoystickLeavesTheOther) {
  CaptureAtCentre(2);
  Set(JOYSTICKID1, kCentre, kCentre, 0b0001);
  Set(JOYSTICKID2, kCentre, kCentre, 0b0001);
  ASSERT_TRUE(WaitFor(Down(JOYSTICKID1, JOY_BUTTON1CHG | JOY_BUTTON1)));
  ASSERT_TRUE(WaitFor(Down(JOYSTICKID2, JOY_BUTTON1CHG | JOY_BUTTON1)));
  poster_.Take();

  ASSERT_EQ(driver_->joyReleaseCapture(JOYSTICKID2), MMSYSERR_NOERROR);
  EXPECT_THAT(poster_.Take(), ElementsAre(Up(JOYSTICKID2, JOY_BUTTON1CHG)));
  EXPECT_EQ(driver_->joySetCapture(WindowOf(JOYSTICKID1), JOYSTICKID1, 1, true), JOYERR_NOCANDO);
  Set(JOYSTICKID1, kCentre, kCentre, 0b0000);
  Set(JOYSTICKID2, kCentre, kCentre, 0b0000);
  ASSERT_TRUE(WaitFor(Up(JOYSTICKID1, JOY_BUTTON1CHG)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // for joystick 2 to post wrongly
  EXPECT_THAT(poster_.Pending(), ElementsAre(Up(JOYSTICKID1, JOY_BUTTON1CHG)));
}

// A window gone ends its own capture only: the other, posting every period, goes on.
TEST_F(SeveralVirtualJoysticksTest, AWindowGoneEndsItsCaptureAndNoOther) {
  ASSERT_EQ(driver_->joySetCapture(WindowOf(JOYSTICKID1), JOYSTICKID1, 1, false), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_->joySetCapture(WindowOf(JOYSTICKID2), JOYSTICKID2, 1, false), MMSYSERR_NOERROR);
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Accepted(WindowOf(JOYSTICKID2)) >= 1; }));
  poster_.DestroyWindow(WindowOf(JOYSTICKID2));
  ASSERT_TRUE(poster_.WaitUntil([&] { return poster_.Refused(WindowOf(JOYSTICKID2)) >= 1; }));
  const int before = poster_.Accepted(WindowOf(JOYSTICKID1));

  EXPECT_TRUE(
      poster_.WaitUntil([&] { return poster_.Accepted(WindowOf(JOYSTICKID1)) >= before + 20; }));
  EXPECT_EQ(poster_.Refused(WindowOf(JOYSTICKID2)), 1);
  EXPECT_EQ(driver_->joySetCapture(WindowOf(JOYSTICKID2), JOYSTICKID2, 1, false), MMSYSERR_NOERROR);
}

// The same window may capture several joysticks; each posts under its own numbers.
TEST_F(SeveralVirtualJoysticksTest, OneWindowMayCaptureSeveralJoysticks) {
  constexpr HWND kWindow = 7;
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID4, 1, true), MMSYSERR_NOERROR);
  const PostedMessage first{kWindow, MM_JOY1MOVE, 0, Position(kCentre, kCentre)};
  const PostedMessage fourth{kWindow, 0x400, 0, Position(kCentre, kCentre)};

  EXPECT_TRUE(
      poster_.WaitUntil([&] { return IsPending(poster_, first) && IsPending(poster_, fourth); }));
}

TEST(VirtualJoystickPathsDriverTest, AFifthPathIsSaidAndLeftOut) {
  ScratchFolder dir;
  std::string value = (dir / "a").string();
  AppendToFile(value, "");
  for (const char* name : {"b", "c", "d", "e"}) {
    AppendToFile((dir / name).string(), "");
    value += ":";
    value += (dir / name).string();
  }
  const ScopedEnvVar virtualJoysticks(kVirtualJoystick, value);
  testing::internal::CaptureStderr();
  RecordingPoster poster;
  auto driver = std::make_unique<mm::JoystickDriver>(poster.Poster());
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(said,
            "velvix: virtual joystick: VELVIX_VIRTUAL_JOYSTICK names more than 4 paths; "
            "left out: " +
                (dir / "e").string() + "\n");
  JOYCAPS caps;
  ASSERT_EQ(driver->joyGetDevCaps(JOYSTICKID4, caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.szPname, "Velvix virtual joystick 4");
}

// Pads the test plugs in and pulls out, on a machine without joysticks of its own.
class SeveralPadsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (SdlTestPad::ConnectedCount() > 0) {
      GTEST_SKIP() << "this machine has a joystick";
    }
  }
  bool WaitFor(const PostedMessage& message) {
    return poster_.WaitUntil([&] { return IsPending(poster_, message); });
  }
  std::string Name(std::uint16_t joyId) {
    JOYCAPS caps;
    return driver_.joyGetDevCaps(joyId, caps) == MMSYSERR_NOERROR ? caps.szPname : "(none)";
  }

  ScratchFolder config_;
  ScopedEnvVar configHome_{"XDG_CONFIG_HOME", config_.Path().string()};
  ScopedEnvVar noVirtualJoystick_{kVirtualJoystick, std::nullopt};
  SdlTestPad padA_;
  SdlTestPad padB_;
  SdlTestPad padC_;
  RecordingPoster poster_;
  mm::JoystickDriver driver_{poster_.Poster()};
};

TEST_F(SeveralPadsTest, TheOtherJoysticksAreTheOtherDevicesInSdlsOrder) {
  EXPECT_EQ(Name(JOYSTICKID2), "(none)");
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));

  EXPECT_EQ(Name(JOYSTICKID1), "Test pad A");
  EXPECT_EQ(Name(JOYSTICKID2), "Test pad B");
  EXPECT_EQ(Name(JOYSTICKID3), "(none)");
  JOYCAPS caps;
  EXPECT_EQ(driver_.joyGetDevCaps(JOYSTICKID3, caps), JOYERR_UNPLUGGED);
}

// Without any device, joystick 1's capture says so as it always has; the others wait.
TEST_F(SeveralPadsTest, WithoutADeviceOnlyJoystick1sCaptureFails) {
  EXPECT_EQ(driver_.joySetCapture(WindowOf(JOYSTICKID1), JOYSTICKID1, 10, true), JOYERR_UNPLUGGED);
  for (const std::uint16_t joyId : {JOYSTICKID2, JOYSTICKID3, JOYSTICKID4}) {
    EXPECT_EQ(driver_.joySetCapture(WindowOf(joyId), joyId, 10, true), MMSYSERR_NOERROR);
    EXPECT_EQ(driver_.joySetCapture(WindowOf(joyId), joyId, 10, true), JOYERR_NOCANDO);
    EXPECT_EQ(driver_.joyReleaseCapture(joyId), MMSYSERR_NOERROR);
  }
}

// Joystick 3 captured while no device is joystick 3: nothing comes until a third device is
// plugged in, which starts the capture as a capture starts, where its stick stands.
TEST_F(SeveralPadsTest, ACaptureOfJoystick3WaitsForItsDeviceAndStartsWhenOneIsPluggedIn) {
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));
  ASSERT_EQ(driver_.joySetCapture(WindowOf(JOYSTICKID3), JOYSTICKID3, 1, true), MMSYSERR_NOERROR);
  padA_.Move(Sdl(1000), 0, 0b0001);  // joysticks 1 and 2 are no business of this capture
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_THAT(poster_.Pending(), IsEmpty());

  ASSERT_TRUE(padC_.Plug("Test pad C", Sdl(3000), Sdl(4000), 0b0010));
  ASSERT_TRUE(WaitFor(Down(JOYSTICKID3, JOY_BUTTON2CHG | JOY_BUTTON2, Position(3000, 4000))));
  EXPECT_THAT(poster_.Pending(),
              ElementsAre(Move(JOYSTICKID3, 3000, 4000, JOY_BUTTON2),
                          Down(JOYSTICKID3, JOY_BUTTON2CHG | JOY_BUTTON2, Position(3000, 4000))));
}

// Joystick 2's device pulled out: what it held is let go, and it is waited for; joystick 1 plays
// on untouched. Plugged back in, joystick 2 goes on from where it stands.
TEST_F(SeveralPadsTest, Joystick2PulledOutAndBackReleasesItsButtonAndLeavesJoystick1) {
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(1000), Sdl(1000), 0b0001));
  ASSERT_TRUE(padB_.Plug("Test pad B", Sdl(2000), Sdl(2000), 0b0001));
  ASSERT_EQ(driver_.joySetCapture(WindowOf(JOYSTICKID1), JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_.joySetCapture(WindowOf(JOYSTICKID2), JOYSTICKID2, 1, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitFor(Down(JOYSTICKID1, 0x0101, Position(1000, 1000))));
  ASSERT_TRUE(WaitFor(Down(JOYSTICKID2, 0x0101, Position(2000, 2000))));
  poster_.Take();

  padB_.Unplug();
  ASSERT_TRUE(WaitFor(Up(JOYSTICKID2, JOY_BUTTON1CHG, Position(2000, 2000))));
  padA_.Move(Sdl(1500), Sdl(1000), 0b0001);
  ASSERT_TRUE(WaitFor(Move(JOYSTICKID1, 1500, 1000, JOY_BUTTON1)));
  EXPECT_THAT(poster_.Take(), ElementsAre(Up(JOYSTICKID2, JOY_BUTTON1CHG, Position(2000, 2000)),
                                          Move(JOYSTICKID1, 1500, 1000, JOY_BUTTON1)));

  ASSERT_TRUE(padB_.Plug("Test pad B", Sdl(2500), Sdl(2000), 0));
  ASSERT_TRUE(WaitFor(Move(JOYSTICKID2, 2500, 2000)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // for anything else to come
  EXPECT_THAT(poster_.Pending(), ElementsAre(Move(JOYSTICKID2, 2500, 2000)));
}

// Asked for, the window hears of joystick 2's device going after what it held is let go, and of
// its coming back before what it sends again; joystick 1 hears of neither.
TEST_F(SeveralPadsTest, Joystick2sDeviceGoingAndComingBackIsNoticedToItsWindow) {
  RecordingPoster noticed;
  mm::JoystickDriver driver(noticed.PosterWithNotices());
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(1000), Sdl(1000), 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", Sdl(2000), Sdl(2000), 0b0001));
  ASSERT_EQ(driver.joySetCapture(WindowOf(JOYSTICKID1), JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_EQ(driver.joySetCapture(WindowOf(JOYSTICKID2), JOYSTICKID2, 1, true), MMSYSERR_NOERROR);
  const auto waitFor = [&](const PostedMessage& message) {
    return noticed.WaitUntil([&] { return IsPending(noticed, message); });
  };
  ASSERT_TRUE(waitFor(Down(JOYSTICKID2, 0x0101, Position(2000, 2000))));
  noticed.Take();
  const PostedMessage removal{WindowOf(JOYSTICKID2), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE,
                              JOYSTICKID2};
  const PostedMessage arrival{WindowOf(JOYSTICKID2), WM_DEVICECHANGE, DBT_DEVICEARRIVAL,
                              JOYSTICKID2};

  padB_.Unplug();
  ASSERT_TRUE(waitFor(removal));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // for anything else to come
  EXPECT_THAT(noticed.Take(),
              ElementsAre(Up(JOYSTICKID2, JOY_BUTTON1CHG, Position(2000, 2000)), removal));

  ASSERT_TRUE(padB_.Plug("Test pad B", Sdl(2500), Sdl(2000), 0));
  ASSERT_TRUE(waitFor(Move(JOYSTICKID2, 2500, 2000)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_THAT(noticed.Pending(), ElementsAre(arrival, Move(JOYSTICKID2, 2500, 2000)));
}

// Joystick 2's capture stays with its device: while it is out, a device plugged in becomes
// joystick 2 by the order, but plays nothing for this capture.
TEST_F(SeveralPadsTest, NoOtherDeviceStandsInForJoystick2sOwn) {
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));
  ASSERT_EQ(driver_.joySetCapture(WindowOf(JOYSTICKID2), JOYSTICKID2, 1, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitFor(Move(JOYSTICKID2, kCentre, kCentre)));
  poster_.Take();
  padB_.Unplug();
  ASSERT_TRUE(padC_.Plug("Test pad C", Sdl(5000), 0, 0b0001));
  EXPECT_EQ(Name(JOYSTICKID2), "Test pad C");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past a look for devices

  EXPECT_THAT(poster_.Pending(), IsEmpty());
}

// A capture waiting for its joystick's device does not take it from another capture that plays
// from it; once that capture lets it go, the waiting one starts on it.
TEST_F(SeveralPadsTest, AWaitingCaptureStartsOnADeviceAnotherCaptureLetGo) {
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_EQ(driver_.joySetCapture(WindowOf(JOYSTICKID1), JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitFor(Move(JOYSTICKID1, kCentre, kCentre)));
  // A goes out and B comes; A comes back after B, and so is joystick 2 by SDL's order, but
  // joystick 1's capture has it back.
  padA_.Unplug();
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(1000), 0, 0));
  ASSERT_TRUE(WaitFor(Move(JOYSTICKID1, 1000, kCentre)));
  ASSERT_EQ(Name(JOYSTICKID2), "Test pad A");
  ASSERT_EQ(driver_.joySetCapture(WindowOf(JOYSTICKID2), JOYSTICKID2, 1, true), MMSYSERR_NOERROR);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past a look for devices
  EXPECT_THAT(PendingFor(poster_, WindowOf(JOYSTICKID2)), IsEmpty());

  ASSERT_EQ(driver_.joyReleaseCapture(JOYSTICKID1), MMSYSERR_NOERROR);
  EXPECT_TRUE(WaitFor(Move(JOYSTICKID2, 1000, kCentre)));
}

}  // namespace
