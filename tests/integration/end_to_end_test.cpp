// Joystick moves through the whole program to a JACK peer: Velvix's virtual port and a
// destination from the "&Out" menu, with the settings a first start gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <optional>

#include "tests/integration/velvix_on_jack.h"
#include "tests/platform/midi/reset_wire_texts.h"
#include "tests/support/thread_switches.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;

// With the defaults X is Controller 1 on channel 1 and Y Pitch Bend, reversed; a capture starts
// with a move from where the stick stands, the centre.
constexpr const char* kCentreX = "B0 01 40";
constexpr const char* kCentreY = "E0 7F 3F";

using EndToEnd = VelvixOnJack;

TEST_F(EndToEnd, MovesAndButtonAReachTheVirtualPortAsTheDefaultMappingsSay) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    EXPECT_TRUE(velvix.IsChecked("&Virtual port (Velvix)"));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));

    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    EXPECT_TRUE(velvix.WaitUntilShown(" 64", " -1"));
    EXPECT_FALSE(velvix.IsEnabled("St&art"));
    EXPECT_TRUE(velvix.IsEnabled("Sto&p"));

    MoveJoystick(16384, 16384);
    ASSERT_TRUE(Heard(*synth, 4));
    EXPECT_TRUE(velvix.WaitUntilShown(" 32", "4095"));
    MoveJoystick(16384, 16384, 0b0001);  // button A down
    ASSERT_TRUE(Heard(*synth, 5));
    MoveJoystick(16384, 16384, 0b0000);
    ASSERT_TRUE(Heard(*synth, 6));

    EXPECT_THAT(WireTexts(*synth),
                ElementsAre(kCentreX, kCentreY, "B0 01 20", "E0 7F 5F", "B0 40 7F", "B0 40 00"));
    // Buttons are not shown.
    EXPECT_EQ(velvix.XShown(), " 32");
    EXPECT_EQ(velvix.YShown(), "4095");
    synth->Clear();
  });
  EXPECT_EQ(status, 0);
  // Closing the program resets its output before it closes it.
  // Channel 1 alone was used and no note is held.
  const std::vector<std::string> reset = ResetTexts({}, {"B0 79 00", "E0 00 40"});
  ASSERT_TRUE(synth->WaitForEvents(reset.size()));
  EXPECT_THAT(WireTexts(*synth), ElementsAreArray(reset));
}

// The driver sleeps until the virtual joystick has a line: ten seconds of a still stick wake its
// thread a few times a second (SDL's look for devices), where sampling every millisecond woke it
// ten thousand times, and the move that ends the stillness goes out as any first move does.
TEST_F(EndToEnd, AStillStickLetsTheDriverSleepAndTheNextMoveGoesOut) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    const std::optional<long> before = VoluntarySwitches(::getpid(), "velvix-joystick");
    RunFor(10s);
    const std::optional<long> after = VoluntarySwitches(::getpid(), "velvix-joystick");
    MoveJoystick(65535, 0);
    ASSERT_TRUE(Heard(*synth, 2));

    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 01 7F", "E0 7F 7F"));
    ASSERT_TRUE(before && after);
    EXPECT_LE(*after - *before, 100);
  });
  EXPECT_EQ(status, 0);
}

TEST_F(EndToEnd, ADestinationListedInTheOutMenuReceivesWhereItIs) {
  auto synth = AddSynth("synth");  // there when Velvix lists its devices
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    EXPECT_THAT(velvix.OutItems(), ElementsAre("&None", "", "&Virtual port (Velvix)", "synth:in",
                                               "&Built-in synth (FluidSynth)"));
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    EXPECT_TRUE(velvix.IsChecked("synth:in"));
    EXPECT_FALSE(velvix.IsChecked("&None"));

    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    // A period (50 ms) after the capture's first move the stick moves and A goes down in one
    // go: the move goes at once, and before the button. (Within the period, A would go at once
    // and the move at the end of the period.)
    RunFor(60ms);
    MoveJoystick(65535, 0, 0b0001);
    ASSERT_TRUE(Heard(*synth, 5));
    EXPECT_TRUE(velvix.WaitUntilShown("127", "8191"));
    EXPECT_THAT(WireTexts(*synth),
                ElementsAre(kCentreX, kCentreY, "B0 01 7F", "E0 7F 7F", "B0 40 7F"));

    // Sto&p releases the joystick and lets St&art be chosen again.
    ASSERT_TRUE(velvix.Choose("Sto&p"));
    EXPECT_TRUE(velvix.IsEnabled("St&art"));
    EXPECT_FALSE(velvix.Dlg().Capturing);
    EXPECT_THAT(velvix.Log().Matching("joyReleaseCapture"),
                ElementsAre("joyReleaseCapture(0) = 0", "joyReleaseCapture(1) = 0",
                            "joyReleaseCapture(2) = 0", "joyReleaseCapture(3) = 0"));
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(WireTexts(*synth), testing::Contains("B0 7B 00")) << "the output was reset";
}

// Button A plays note 60 (press 100, release 0). "Sto&p" while it is held ends the note: the
// driver reports A released as the capture ends, and the window sends A's Up message; letting A
// go after that sends nothing.
TEST_F(EndToEnd, StopWhileAButtonIsHeldEndsItsNote) {
  WriteWinIni("[Sondrik]\nAmsg=0x90\nAChn=1\nAData=60\nAup=0\nAdown=100\n");
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    MoveJoystick(32768, 32768, 0b0001);  // A held
    ASSERT_TRUE(Heard(*synth, 3));
    const std::size_t before = velvix.Log().Entries().size();

    ASSERT_TRUE(velvix.Choose("Sto&p"));
    ASSERT_TRUE(Heard(*synth, 4));
    EXPECT_THAT(velvix.LogSince(before),
                ElementsAre("joyReleaseCapture(0) = 0", "joyReleaseCapture(1) = 0",
                            "joyReleaseCapture(2) = 0", "joyReleaseCapture(3) = 0",
                            "midiOutShortMsg(1, 0x00003c90) = 0"));
    MoveJoystick(32768, 32768, 0b0000);
    RunFor(100ms);  // time for what must not come: a second Note Off
    EXPECT_THAT(WireTexts(*synth), ElementsAre(kCentreX, kCentreY, "90 3C 64", "90 3C 00"));
  });
  EXPECT_EQ(status, 0);
}

// For review: the main window while it plays, its strip showing the values last sent.
TEST_F(EndToEnd, ScreenshotWhilePlaying) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    MoveJoystick(40000, 12000);
    ASSERT_TRUE(velvix.WaitUntilShown(" 78", "5191"));
    const QPixmap shot = velvix.Widget()->grab();
    QDir().mkpath(VELVIX_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(VELVIX_SCREENSHOT_DIR) + "/main_window_playing.png"));
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
