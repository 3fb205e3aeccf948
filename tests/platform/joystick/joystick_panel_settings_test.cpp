// The driver with the Joystick Panel's settings, on SDL's real joystick subsystem with virtual
// devices plugged in and pulled out by the test, and joystick.ini in a scratch XDG_CONFIG_HOME.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/mm/joystick/joystick_directory.h"
#include "platform/mm/joystick/joystick_driver.h"
#include "platform/mm/joystick/panel/joystick_settings.h"
#include "tests/fakes/recording_poster.h"
#include "tests/support/append_to_file.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/support/sdl_test_pad.h"

namespace mm {

// Shown by name in failures: GoogleTest would otherwise print the records' bytes, strings and
// padding included.
void PrintTo(const JoystickIdentity& device, std::ostream* os) {
  *os << '"' << device.name << "\" " << device.guid;
}

// A joystick number of 0 marks a device that is none of the numbered joysticks, and the number is
// then left out of the text.
void PrintTo(const JoystickListing& device, std::ostream* os) {
  PrintTo(device.identity, os);
  *os << " id " << device.id << ", " << device.axes << " axes, " << device.buttons << " buttons"
      << (device.joystick > 0 ? ", joystick " + std::to_string(device.joystick) : "");
}

}  // namespace mm

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;

// Captures are made for this window, and the expected messages carry it, so a message posted to
// another window would not match.
constexpr HWND kWindow = 1;
constexpr const char* kVirtualJoystick = "VELVIX_VIRTUAL_JOYSTICK";

// Packs a position as lParam carries it, x in the low word and y in the high one: (3000, 4000)
// gives 4000 * 65536 + 3000 = 262147000. The cast comes before the shift because y would otherwise
// be promoted to int, and a y of 32768 or more would reach its sign bit.
constexpr std::uint32_t Position(std::uint16_t x, std::uint16_t y) {
  return x | static_cast<std::uint32_t>(y) << 16;
}

// Matching is exact, buttons included: a move to the right place with another button state in
// wParam does not count.
PostedMessage Move(std::uint16_t x, std::uint16_t y, std::uint16_t buttons = 0) {
  return {kWindow, MM_JOY1MOVE, buttons, Position(x, y)};
}

// Raw SDL value for a raw driver position.
constexpr Sint16 Sdl(int position) {
  // Moves the driver's range of 0 to 65535 down to SDL's signed one: 0 becomes -32768, 32768
  // becomes 0 and 65535 becomes 32767.
  return static_cast<Sint16>(position - 32768);
}

// Asks again until condition holds, for ten seconds at the most; whether it held.
bool Eventually(const std::function<bool()>& condition) {
  // The steady clock keeps the limit at ten seconds even if the system's time is set meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is asked before the clock, so it is tried at least once and a condition that
  // already holds costs no sleep.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The panel's view of what is connected, and the name the driver gives joystick 1.
class PanelSettingsTest : public testing::Test {
 protected:
  // The tests rely on pad A being joystick 1 and on exact lists of devices, which a real joystick
  // would upset. Skipping here keeps the test's body from running.
  void SetUp() override {
    if (SdlTestPad::ConnectedCount() > 0) {
      GTEST_SKIP() << "this machine has a joystick";
    }
  }

  // Any error from the driver gives "(none)", so a comparison with a pad's name fails with a
  // readable text.
  std::string Joystick1Name(mm::JoystickDriver& driver) {
    JOYCAPS caps;
    return driver.joyGetDevCaps(JOYSTICKID1, caps) == MMSYSERR_NOERROR ? caps.szPname : "(none)";
  }
  // The settings are read from the file again at every call, so a choice saved by a test shows in
  // the next listing.
  std::vector<mm::JoystickListing> List() {
    return directory_->List(mm::JoystickSettings::Read(mm::JoystickSettingsPath()).Choices());
  }
  // The listing of the device with that name, as the panel shows it.
  mm::JoystickListing Listed(const std::string& name) {
    const auto listing = List();
    const auto found = std::find_if(listing.begin(), listing.end(), [&](const auto& device) {
      return device.identity.name == name;
    });
    // A device that is not listed gives an empty listing with an empty name, so the caller's
    // expectations fail without the end iterator being dereferenced.
    return found != listing.end() ? *found : mm::JoystickListing{};
  }
  // Looks through what is pending, in any position. A matching message posted earlier counts as
  // well, so a test that waits for something new either expects a different position or empties
  // the poster with Take() first.
  bool WaitFor(const PostedMessage& message) {
    return poster_.WaitUntil([&] {
      const auto pending = poster_.Pending();
      return std::find(pending.begin(), pending.end(), message) != pending.end();
    });
  }

  // Members are destroyed in reverse order: the directory and the driver go first, then the
  // poster, the pads and the environment variables, and the folder with joystick.ini last.
  ScratchFolder dir_;
  // Every thread that might read the environment ends before it is put back.
  ScopedEnvVar config_{"XDG_CONFIG_HOME", dir_.Path().string()};
  // Unset for the test, so that a value in the environment it is run from does not add a virtual
  // joystick to the lists.
  ScopedEnvVar noVirtualJoystick_{kVirtualJoystick, std::nullopt};
  SdlTestPad padA_;
  SdlTestPad padB_;
  // Declared before the driver, which posts through it, and so still there while the driver is
  // being destroyed.
  RecordingPoster poster_;
  std::unique_ptr<mm::JoystickDriver> driver_ =
      std::make_unique<mm::JoystickDriver>(poster_.Poster());
  // The panel's side is an object of its own beside the driver. The pointer lets a test end it
  // while the driver still captures.
  std::unique_ptr<mm::JoystickDirectory> directory_ = std::make_unique<mm::JoystickDirectory>();
};

TEST_F(PanelSettingsTest, ListsTheConnectedDevicesAndMarksJoystick1) {
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));

  // ElementsAre fixes the number and the order of the devices as well: exactly two, A before B,
  // numbered in that order when no choice is saved.
  EXPECT_THAT(List(), ElementsAre(AllOf(Field(&mm::JoystickListing::identity,
                                              Field(&mm::JoystickIdentity::name, "Test pad A")),
                                        Field(&mm::JoystickListing::axes, 2),
                                        Field(&mm::JoystickListing::buttons, 4),
                                        Field(&mm::JoystickListing::joystick, 1)),
                                  AllOf(Field(&mm::JoystickListing::identity,
                                              Field(&mm::JoystickIdentity::name, "Test pad B")),
                                        Field(&mm::JoystickListing::joystick, 2))));
  EXPECT_EQ(Listed("Test pad A").identity.guid.size(), 32u);
  // The two pads differ in guid as well as in name, so a saved identity can tell them apart by
  // either.
  EXPECT_NE(Listed("Test pad A").identity.guid, Listed("Test pad B").identity.guid);
}

TEST_F(PanelSettingsTest, TheChoiceIsFoundAgainAfterAReplugAndARestart) {
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));
  ASSERT_EQ(Joystick1Name(*driver_), "Test pad A");
  ASSERT_TRUE(mm::SaveJoystick1(mm::JoystickSettingsPath(), Listed("Test pad B").identity));
  // The same driver object answers with the new choice: it needs no restart and no capture to take
  // up a changed joystick.ini.
  EXPECT_EQ(Joystick1Name(*driver_), "Test pad B");
  EXPECT_TRUE(Listed("Test pad B").joystick == 1);

  padB_.Unplug();
  // With the chosen device gone, the number passes to the one that is left. The saved choice
  // stays, which the replug below shows.
  EXPECT_EQ(Joystick1Name(*driver_), "Test pad A");
  EXPECT_TRUE(Listed("Test pad A").joystick == 1);

  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));  // after A now in SDL's list
  EXPECT_EQ(Joystick1Name(*driver_), "Test pad B");
  EXPECT_TRUE(Listed("Test pad B").joystick == 1);

  // The new driver is made before the assignment destroys the old one, so for a moment both exist.
  // What the new one knows of the choice can come only from the file.
  driver_ = std::make_unique<mm::JoystickDriver>(poster_.Poster());
  EXPECT_EQ(Joystick1Name(*driver_), "Test pad B");
}

// Joystick 2's choice, and the order of the rest around it, as the panel shows them and as a
// driver made afresh (a restart of Velvix) finds them.
TEST_F(PanelSettingsTest, TheChoiceOfJoystick2IsFoundAgainAfterARestart) {
  SdlTestPad padC;
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));
  ASSERT_TRUE(padC.Plug("Test pad C", 0, 0, 0));
  // The first entry is joystick 1's and is left open, the second is joystick 2's. C is therefore
  // fixed at 2, and A and B fill the free numbers 1 and 3 in their listed order.
  ASSERT_TRUE(
      mm::SaveChoices(mm::JoystickSettingsPath(), {std::nullopt, Listed("Test pad C").identity}));
  EXPECT_EQ(Listed("Test pad A").joystick, 1);
  EXPECT_EQ(Listed("Test pad C").joystick, 2);
  EXPECT_EQ(Listed("Test pad B").joystick, 3);

  driver_ = std::make_unique<mm::JoystickDriver>(poster_.Poster());
  JOYCAPS caps;
  ASSERT_EQ(driver_->joyGetDevCaps(JOYSTICKID2, caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.szPname, "Test pad C");
  ASSERT_EQ(driver_->joyGetDevCaps(JOYSTICKID3, caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.szPname, "Test pad B");
  // Three pads are connected, so the fourth number has no device.
  EXPECT_EQ(driver_->joyGetDevCaps(JOYSTICKID4, caps), JOYERR_UNPLUGGED);
  EXPECT_EQ(Joystick1Name(*driver_), "Test pad A");
}

TEST_F(PanelSettingsTest, AChosenDeviceIsFoundByItsNameWhenItsGuidIsUnknown) {
  ASSERT_TRUE(padA_.Plug("Test pad A", 0, 0, 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", 0, 0, 0));
  // Neither pad is meant to have this guid, which leaves the name to decide. A is first in the
  // list, so falling back to the first device would give the wrong answer here.
  ASSERT_TRUE(
      mm::SaveJoystick1(mm::JoystickSettingsPath(),
                        {.guid = "05000000000000000000000000000000", .name = "Test pad B"}));

  EXPECT_EQ(Joystick1Name(*driver_), "Test pad B");
}

// Unlike the name of joystick 1, which passes to A when B is pulled out, a running capture stays
// with the device it began with.
TEST_F(PanelSettingsTest, ACaptureWaitsForItsOwnDeviceWhenItIsPulledOut) {
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(1000), Sdl(2000), 0));
  ASSERT_TRUE(padB_.Plug("Test pad B", Sdl(3000), Sdl(4000), 0));
  ASSERT_TRUE(mm::SaveJoystick1(mm::JoystickSettingsPath(), Listed("Test pad B").identity));
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitFor(Move(3000, 4000)));
  // Empties the poster, so that what is taken after the unplugging was posted after this point.
  poster_.Take();

  // Pulled out, B is waited for: A, moving all the while, plays nothing.
  padB_.Unplug();
  padA_.Move(Sdl(1500), Sdl(2500), 0b0001);
  // Nothing signals that a message will not come, so the test allows a capture with a period of 1
  // ms a hundred times that to post a wrong one.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(poster_.Take().empty());
  // B comes back at another position, so the move waited for below cannot be one from before it
  // was pulled out.
  ASSERT_TRUE(padB_.Plug("Test pad B", Sdl(5000), Sdl(6000), 0));
  EXPECT_TRUE(WaitFor(Move(5000, 6000)));
}

// The calibration gives the lowest, centre and highest raw value. Each side of the centre is
// stretched on its own: 33000 is the centre and becomes 32768, and 17000 lies halfway from 1000 to
// 33000 and becomes 16384.
TEST_F(PanelSettingsTest, TheDriverAppliesACalibrationAtTheNextCapture) {
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(33000), Sdl(17000), 0));
  const mm::JoystickIdentity pad = Listed("Test pad A").identity;
  const mm::JoystickCalibration calibration{.x = mm::AxisCalibration{1000, 33000, 61000},
                                            .y = mm::AxisCalibration{1000, 33000, 61000}};
  ASSERT_TRUE(mm::SaveCalibration(mm::JoystickSettingsPath(), pad, calibration));

  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  EXPECT_TRUE(WaitFor(Move(32768, 16384)));

  // A change while captured waits for the next capture.
  ASSERT_TRUE(mm::ResetCalibration(mm::JoystickSettingsPath(), pad));
  padA_.Move(Sdl(61000), Sdl(1000), 0b0001);
  // The calibration is already gone from the file, yet the ends 61000 and 1000 still become 65535
  // and 0: the capture keeps the one it started with.
  EXPECT_TRUE(WaitFor(Move(65535, 0, JOY_BUTTON1)));

  driver_->joyReleaseCapture(JOYSTICKID1);
  poster_.Take();
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  // The stick has not moved since, but a new capture begins with a move to where it stands, now
  // with the raw values.
  EXPECT_TRUE(WaitFor(Move(61000, 1000, JOY_BUTTON1)));
}

TEST_F(PanelSettingsTest, AJoystick1ThatComesBackKeepsItsCalibration) {
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(61000), Sdl(61000), 0));
  const mm::JoystickCalibration calibration{.x = mm::AxisCalibration{1000, 33000, 61000},
                                            .y = std::nullopt};
  ASSERT_TRUE(
      mm::SaveCalibration(mm::JoystickSettingsPath(), Listed("Test pad A").identity, calibration));
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  // Y has no calibration and passes through raw at 61000, while X at the same raw value becomes
  // 65535.
  ASSERT_TRUE(WaitFor(Move(65535, 61000)));

  padA_.Unplug();
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(1000), Sdl(1000), 0));
  // Uncalibrated, this would be a move to (1000, 1000). The 0 in X shows that the calibration was
  // applied to the device opened anew.
  EXPECT_TRUE(WaitFor(Move(0, 1000)));
}

TEST_F(PanelSettingsTest, ReadsRawPositionsAndForgetsADeviceOncePulledOut) {
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(1000), Sdl(65535), 0b1010));
  const int id = Listed("Test pad A").id;
  // The directory gives the raw 0 to 65535 positions, and the pad's bits 0b1010 are buttons 2 and
  // 4.
  EXPECT_EQ(directory_->Read(id),
            (mm::JoystickSample{.x = 1000, .y = 65535, .buttons = JOY_BUTTON2 | JOY_BUTTON4}));

  padA_.Unplug();
  // The id is from before the unplugging; reading it gives no sample rather than the last one
  // known.
  EXPECT_EQ(directory_->Read(id), std::nullopt);
  EXPECT_THAT(List(), ElementsAre());
}

// Both read the one device: the panel's reads (and its going away) leave the capture posting.
TEST_F(PanelSettingsTest, ThePanelReadingDoesNotDisturbACapture) {
  ASSERT_TRUE(padA_.Plug("Test pad A", Sdl(1000), Sdl(1000), 0));
  ASSERT_EQ(driver_->joySetCapture(kWindow, JOYSTICKID1, 1, true), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitFor(Move(1000, 1000)));

  padA_.Move(Sdl(2000), Sdl(3000), 0);
  const int id = Listed("Test pad A").id;
  EXPECT_EQ(directory_->Read(id), (mm::JoystickSample{2000, 3000}));
  EXPECT_TRUE(WaitFor(Move(2000, 3000)));

  // Ends the panel's use of the device while the driver is still capturing it. If that closed the
  // device for both, the next move would not be posted.
  directory_.reset();
  padA_.Move(Sdl(4000), Sdl(5000), 0);
  EXPECT_TRUE(WaitFor(Move(4000, 5000)));
}

// The virtual joystick beside the real ones: listed by the panel when it follows a file.
class PanelVirtualJoystickTest : public testing::Test {
 protected:
  ScratchFolder dir_;
  // Built from dir_, so it must be declared after it.
  const std::string path_ = (dir_ / "joystick").string();
};

// The fixture does not skip on machines with a joystick, so the test looks for the device numbered
// 1 instead of expecting a list of a certain length.
TEST_F(PanelVirtualJoystickTest, ListsTheVirtualJoystickOfARegularFileAsJoystick1) {
  // A line holds x, y and the button bits, so this one is read back as {100, 200, JOY_BUTTON1}.
  AppendToFile(path_, "100 200 1\n");
  const ScopedEnvVar virtualJoystick(kVirtualJoystick, path_);
  mm::JoystickDirectory directory;
  SdlTestPad pad;
  ASSERT_TRUE(pad.Plug("Test pad A", 0, 0, 0));

  const auto listing = directory.List({});
  const auto joystick1 = std::find_if(listing.begin(), listing.end(),
                                      [](const auto& device) { return device.joystick == 1; });
  // Must be an ASSERT: the lines after it dereference the iterator.
  ASSERT_NE(joystick1, listing.end());
  EXPECT_EQ(joystick1->identity.name, "Velvix virtual joystick");
  // The reader follows the file on its own thread: the line arrives a little later.
  EXPECT_TRUE(Eventually([&] {
    return directory.Read(joystick1->id) == mm::JoystickSample{100, 200, JOY_BUTTON1};
  }));
}

TEST_F(PanelVirtualJoystickTest, LeavesTheLinesOfAFifoToTheProgramThatCaptures) {
  // What is read from a fifo is gone for other readers, unlike a regular file's content. A panel
  // that followed it would take lines meant for the capture, so the joystick must not be listed at
  // all.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  const ScopedEnvVar virtualJoystick(kVirtualJoystick, path_);
  mm::JoystickDirectory directory;

  const auto listing = directory.List({});
  EXPECT_TRUE(std::none_of(listing.begin(), listing.end(), [](const auto& device) {
    return device.identity.name == "Velvix virtual joystick";
  }));
}

}  // namespace
