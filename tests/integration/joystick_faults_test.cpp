// Faults of joystick 1 while Velvix plays: the device pulled out (with a button held) and plugged
// back during a capture, and the program's own thread held up while the stick moves at the
// shortest period.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/integration/velvix_on_jack.h"
#include "tests/support/sdl_test_pad.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// A capture polling every millisecond.
constexpr const char* kFastPolling = "[Sondrik]\nPeriod=1\n";

// Joystick 1 is an SDL device of the test's, plugged in before Velvix starts.
class JoystickPulledOut : public VelvixOnJack {
 protected:
  JoystickPulledOut() : VelvixOnJack(Joystick1::TestPad) {}

  void SetUp() override {
    VelvixOnJack::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    if (SdlTestPad::ConnectedCount() > 0) {
      GTEST_SKIP() << "this machine has a joystick of its own";
    }
    ASSERT_TRUE(pad_.Plug(kPadName, 0, 0, 0));  // at the centre
    WriteWinIni(kFastPolling);
  }

  static constexpr const char* kPadName = "Velvix test pad";
  SdlTestPad pad_;
};

// Button A (Sustain) is held as the pad goes: its release is sent then, as if the player had
// let go; then nothing while the pad is out, and nothing for A when it is back with A up.
TEST_F(JoystickPulledOut, AHeldButtonIsReleasedAsItGoesNothingIsSentWhileItIsOut) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    pad_.Move(-16384, -16384, 0b0001);  // positions 16384, button A held
    ASSERT_TRUE(Heard(*synth, 5));

    const std::size_t out = velvix.Log().Entries().size();
    pad_.Unplug();
    ASSERT_TRUE(Heard(*synth, 6));
    // The driver has seen it go once the Resolution command finds no joystick to set up.
    ASSERT_TRUE(velvix.Choose("&Resolution"));
    EXPECT_THAT(velvix.LogSince(out, "joyGetDevCaps"),
                ElementsAre("joyGetDevCaps(0) = " + std::to_string(JOYERR_UNPLUGGED)));
    RunFor(300ms);  // some hundred samples
    EXPECT_THAT(velvix.LogSince(out, "midiOutShortMsg"),
                ElementsAre("midiOutShortMsg(1, 0x000040b0) = 0"))
        << "only the release of A is sent for a joystick that is out";
    EXPECT_TRUE(velvix.Dlg().Capturing);
    EXPECT_TRUE(velvix.IsEnabled("Sto&p"));
    EXPECT_EQ(velvix.XShown(), " 32");

    // Back elsewhere, with the button up: the capture goes on from where it stands now.
    ASSERT_TRUE(pad_.Plug(kPadName, 32767, -32768, 0));
    ASSERT_TRUE(Heard(*synth, 8));
    EXPECT_TRUE(velvix.WaitUntilShown("127", "8191"));
    RunFor(100ms);  // time for what must not come: A again
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 01 40", "E0 7F 3F", "B0 01 20", "E0 7F 5F",
                                               "B0 40 7F", "B0 40 00", "B0 01 7F", "E0 7F 7F"));
  });
  EXPECT_EQ(status, 0);
}

// Button A plays note 60 (press 100, release 0): pulled out while A is held, the pad's note
// ends as it goes.
TEST_F(JoystickPulledOut, PulledOutWhileANoteIsHeldEndsTheNote) {
  WriteWinIni("[Sondrik]\nPeriod=1\nAmsg=0x90\nAChn=1\nAData=60\nAup=0\nAdown=100\n");
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    pad_.Move(0, 0, 0b0001);
    ASSERT_TRUE(Heard(*synth, 3));

    pad_.Unplug();
    ASSERT_TRUE(Heard(*synth, 4));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 01 40", "E0 7F 3F", "90 3C 64", "90 3C 00"));
    EXPECT_TRUE(velvix.Dlg().Capturing);
  });
  EXPECT_EQ(status, 0);
}

using StalledProgram = VelvixOnJack;

// While the program's thread sleeps for a second, the driver polls a thousand times and the
// stick runs back and forth; once the thread is back, only the newest position is sent.
TEST_F(StalledProgram, AfterAStallOnlyTheNewestPositionIsSent) {
  WriteWinIni(kFastPolling);
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 2));
    const std::size_t before = velvix.Log().Entries().size();

    std::thread stick([this] {
      for (int step = 0; step < 1000; ++step) {
        MoveJoystick(static_cast<std::uint16_t>(step % 64 * 512), 32768);
        std::this_thread::sleep_for(1ms);
      }
      MoveJoystick(65535, 32768);  // the newest
    });
    std::this_thread::sleep_for(1s);  // the stall, in a task of the program's thread
    stick.join();
    std::this_thread::sleep_for(100ms);  // and a little longer, for the driver to see the last line
    EXPECT_THAT(velvix.LogSince(before, "midiOutShortMsg"), IsEmpty());

    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.XShown() == "127"; }));
    RunFor(100ms);  // whatever still waits behind it comes out meanwhile
    const auto sends = velvix.LogSince(before, "midiOutShortMsg");
    EXPECT_LE(sends.size(), 4u) << testing::PrintToString(sends);
    ASSERT_FALSE(sends.empty());
    EXPECT_THAT(sends.back(), testing::HasSubstr("0x007f01b0")) << "the newest position";
    EXPECT_EQ(velvix.XShown(), "127");
    EXPECT_EQ(velvix.YShown(), " -1");
    ASSERT_TRUE(Heard(*synth, 2 + sends.size()));
    EXPECT_EQ(WireTexts(*synth).back(), "B0 01 7F");
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
