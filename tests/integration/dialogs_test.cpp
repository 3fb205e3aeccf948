// The "&Sett." dialogs in the running program: what the user confirms changes the bytes that go
// out at once, restarts a running capture, and is in win.ini once the program has closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QtTest/QTest>

#include "tests/integration/velvix_on_jack.h"
#include "tests/ui/dialog_driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DialogsInTheProgram : public VelvixOnJack {
 protected:
  // Replaces a field's text by typing, as a user who selects it all first does.
  static void Retype(DialogDriver& d, int id, const char* text) {
    d.Focus(id);
    d.Control<QLineEdit>(id)->selectAll();
    QTest::keyClicks(d.Control(id), text);
  }
};

TEST_F(DialogsInTheProgram, XAxisSetToProgramOnChannel3SendsProgramChangesAndIsSaved) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    ASSERT_TRUE(InDialog(velvix, "&X axis", [](DialogDriver& d) {
      d.Click(105);  // Program
      Retype(d, 141, "3");
      d.Click(1);
      EXPECT_FALSE(d.IsOpen());
    }));
    EXPECT_EQ(velvix.Dlg().XMove.Event, 0xC0);
    EXPECT_EQ(velvix.Dlg().XMove.Channel, 2);

    MoveJoystick(16384, 16384);
    ASSERT_TRUE(Heard(*synth, 2));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("C2 20", "E0 7F 5F"));
    EXPECT_TRUE(velvix.WaitUntilShown(" 32", "4095"));
  });
  EXPECT_EQ(status, 0);

  const std::string ini = ReadWinIni();
  for (const char* line : {"Xmsg=0xc0", "XChn=3", "XData=1", "Ymsg=0xe0", "YChn=1"}) {
    EXPECT_THAT(ini, HasSubstr(std::string(line) + "\n"));
  }
}

// With the new threshold a small move goes unsent, and the button in the same poll shows that
// the poll was made; a move beyond it is sent.
TEST_F(DialogsInTheProgram, NewResolutionRestartsTheCaptureWithItsPeriodAndThreshold) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    const std::size_t before = velvix.Log().Entries().size();
    ASSERT_TRUE(InDialog(velvix, "&Resolution", [](DialogDriver& d) {
      EXPECT_EQ(d.Control<QLineEdit>(102)->text(), "0");
      EXPECT_EQ(d.Control<QLineEdit>(104)->text(), "50");
      Retype(d, 102, "5000");
      Retype(d, 104, "7");
      d.Click(1);
      EXPECT_FALSE(d.IsOpen());
    }));
    EXPECT_THAT(
        velvix.LogSince(before, "joy"),
        ElementsAre("joyGetDevCaps(0) = 0", "joyReleaseCapture(0) = 0", "joyReleaseCapture(1) = 0",
                    "joyReleaseCapture(2) = 0", "joyReleaseCapture(3) = 0",
                    "joySetCapture(0, 7, 1) = 0", "joySetThreshold(0, 5000) = 0",
                    "joySetCapture(1, 7, 1) = 0", "joySetThreshold(1, 5000) = 0",
                    "joySetCapture(2, 7, 1) = 0", "joySetThreshold(2, 5000) = 0",
                    "joySetCapture(3, 7, 1) = 0", "joySetThreshold(3, 5000) = 0"));
    EXPECT_TRUE(velvix.Dlg().Capturing);
    EXPECT_FALSE(velvix.IsEnabled("St&art"));
    EXPECT_TRUE(velvix.IsEnabled("Sto&p"));

    // Button B pressed and released: once it is heard, the new capture has polled.
    MoveJoystick(32768, 32768, 0b0010);
    ASSERT_TRUE(Heard(*synth, 1));
    MoveJoystick(32768, 32768, 0b0000);
    ASSERT_TRUE(Heard(*synth, 2));
    MoveJoystick(32768 + 1000, 32768, 0b0001);
    ASSERT_TRUE(Heard(*synth, 3));
    RunFor(std::chrono::milliseconds(10));  // a period after the capture's first move
    MoveJoystick(32768 + 6000, 32768, 0b0000);
    ASSERT_TRUE(Heard(*synth, 5));
    EXPECT_THAT(WireTexts(*synth),
                ElementsAre("B0 40 7F", "B0 40 00", "B0 40 7F", "B0 01 4B", "B0 40 00"));
    EXPECT_TRUE(velvix.WaitUntilShown(" 75", " -1"));
  });
  EXPECT_EQ(status, 0);

  const std::string ini = ReadWinIni();
  EXPECT_THAT(ini, HasSubstr("Resolution=5000\n"));
  EXPECT_THAT(ini, HasSubstr("Period=7\n"));
}

// Button A plays note 60 (press 100, release 0). A confirmed Resolution dialog restarts the
// capture while A is held: the note ends with the old capture, and the new one, finding A held,
// plays it again.
TEST_F(DialogsInTheProgram, ARestartedCaptureEndsTheNoteOfAHeldButtonAndPlaysItAgain) {
  WriteWinIni("[Sondrik]\nAmsg=0x90\nAChn=1\nAData=60\nAup=0\nAdown=100\n");
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    MoveJoystick(32768, 32768, 0b0001);  // A held
    ASSERT_TRUE(Heard(*synth, 1));

    ASSERT_TRUE(InDialog(velvix, "&Resolution", [](DialogDriver& d) { d.Click(1); }));
    ASSERT_TRUE(Heard(*synth, 3));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64", "90 3C 00", "90 3C 64"));
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
