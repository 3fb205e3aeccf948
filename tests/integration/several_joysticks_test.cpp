// Two and four joysticks at once through the whole program: virtual joysticks (several paths in
// VELVIX_VIRTUAL_JOYSTICK) or an SDL device of the test's as joystick 2, the driver, each
// joystick's converter, RtMidi and a JACK peer, with the exact bytes on the wire.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/velvix_on_jack.h"
#include "tests/support/append_to_file.h"
#include "tests/support/sdl_test_pad.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Joystick 1's A a note 60; joystick 2's A a bass drum and B a snare on channel 10, and its X a
// controller 7 on channel 2.
constexpr const char* kTwoJoysticks =
    "[Sondrik]\nPeriod=5\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\n"
    "[Sondrik Joystick 2]\nXmsg=0xb0\nXChn=2\nXData=7\nAmsg=0x90\nAChn=10\nAData=36\nAup=0\n"
    "Adown=100\nBmsg=0x90\nBChn=10\nBData=38\nBup=0\nBdown=90\n";

// Joysticks 1 to count, each a virtual joystick on a file of its own.
class SeveralVirtualJoysticks : public VelvixOnJack {
 protected:
  explicit SeveralVirtualJoysticks(int count = 2)
      : several_("VELVIX_VIRTUAL_JOYSTICK", Paths(count)) {}

  std::string Paths(int count) const {
    std::string paths = (config_ / "joystick").string();
    for (int joystick = 2; joystick <= count; ++joystick) {
      const std::filesystem::path path = FileOf(joystick);
      AppendToFile(path, "");  // there before the driver looks for it
      paths.append(":").append(path.string());
    }
    return paths;
  }
  std::filesystem::path FileOf(int joystick) const {
    return config_ / std::string("joystick").append(std::to_string(joystick));
  }
  // Sets joystick n (2 to 4) with a whole line, "X Y BUTTONS ...".
  void SetJoystickN(int n, const std::string& line) const { AppendToFile(FileOf(n), line + "\n"); }
  // Velvix on its virtual port, captured, and what the capture sent first cleared once heard.
  void Start(RunningVelvix& velvix, std::size_t firstMoves) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, firstMoves));
    RunFor(std::chrono::milliseconds(50));
    synth->Clear();
  }

  ScopedEnvVar several_;
  std::unique_ptr<JackMidiReceiver> synth = AddSynth("synth");
};

// The same control on two joysticks sends each one's own mapping, and one joystick's moves are
// compared with its own last only.
TEST_F(SeveralVirtualJoysticks, TheSameControlOnTwoJoysticksSendsEachOnesOwnMapping) {
  WriteWinIni(kTwoJoysticks);
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(Heard(*synth, 3));
    EXPECT_THAT(WireTexts(*synth), UnorderedElementsAre("B0 01 40", "E0 7F 3F", "B1 07 40"))
        << "each joystick from where it stands";
    synth->Clear();
    MoveJoystick(32768, 32768, 1);
    ASSERT_TRUE(Heard(*synth, 1));
    SetJoystickN(2, "32768 32768 1");
    ASSERT_TRUE(Heard(*synth, 2));
    SetJoystickN(2, "65535 32768 3");
    ASSERT_TRUE(Heard(*synth, 4));
    SetJoystickN(2, "65535 32768 0");
    ASSERT_TRUE(Heard(*synth, 6));
    MoveJoystick(32768, 32768, 0);
    ASSERT_TRUE(Heard(*synth, 7));
    RunFor(std::chrono::milliseconds(50));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64", "99 24 64", "B1 07 7F", "99 26 5A",
                                               "99 24 00", "99 26 00", "90 3C 00"));
    EXPECT_EQ(velvix.XShown(), " 64") << "the strip is joystick 1's";
  });
  EXPECT_EQ(status, 0);
}

// Sto&p with a button held on each joystick ends both notes, joystick 1's first.
TEST_F(SeveralVirtualJoysticks, StopWithButtonsHeldOnBothEndsBothNotes) {
  WriteWinIni(kTwoJoysticks);
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Start(velvix, 3);
    MoveJoystick(32768, 32768, 1);
    SetJoystickN(2, "32768 32768 2");
    ASSERT_TRUE(Heard(*synth, 2));
    ASSERT_TRUE(velvix.Choose("Sto&p"));
    ASSERT_TRUE(Heard(*synth, 4));
    MoveJoystick(32768, 32768, 0);
    SetJoystickN(2, "32768 32768 0");
    RunFor(std::chrono::milliseconds(100));  // time for what must not come: a second Note Off
    const std::vector<std::string> wire = WireTexts(*synth);
    ASSERT_EQ(wire.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(wire.begin(), wire.begin() + 2),
                UnorderedElementsAre("90 3C 64", "99 26 5A"));
    EXPECT_THAT(std::vector<std::string>(wire.begin() + 2, wire.end()),
                UnorderedElementsAre("90 3C 00", "99 26 00"));
  });
  EXPECT_EQ(status, 0);
}

// A preset of both joysticks: choosing it changes what each joystick's A plays.
TEST_F(SeveralVirtualJoysticks, APresetSwitchChangesBothJoysticksMappings) {
  WriteWinIni(kTwoJoysticks);
  std::filesystem::create_directories(config_ / "velvix" / "presets");
  WriteBytes(config_ / "velvix" / "presets" / "Duo.ini",
             "[Sondrik]\nAmsg=0x90\nAData=72\nAup=0\nAdown=100\n"
             "[Sondrik Joystick 2]\nAmsg=0x90\nAChn=10\nAData=42\nAup=0\nAdown=80\n");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Start(velvix, 3);
    ASSERT_TRUE(velvix.OpenMenu("P&resets"));
    ASSERT_TRUE(velvix.Choose("Duo\tCtrl+1"));
    RunFor(std::chrono::milliseconds(50));
    synth->Clear();  // X and Y sent where they stand under the preset
    MoveJoystick(32768, 32768, 1);
    ASSERT_TRUE(Heard(*synth, 1));
    SetJoystickN(2, "32768 32768 1");
    ASSERT_TRUE(Heard(*synth, 2));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 48 64", "99 2A 50"));
  });
  EXPECT_EQ(status, 0);
}

// A user of one joystick who plugs in a second: it plays nothing, and win.ini stays exactly as
// it was.
TEST_F(SeveralVirtualJoysticks, AnUnmappedSecondJoystickSendsNothingAndLeavesTheProfile) {
  const std::string profile =
      "[Sondrik]\nResolution=0\nPeriod=5\nXmsg=0xb0\nXChn=1\nXData=1\nXrev=0\nYmsg=0xe0\n"
      "YChn=1\nYData=0\nYrev=1\nAmsg=0x90\nAChn=1\nAData=60\nAup=0\nAdown=100\nBmsg=0xb0\n"
      "BChn=1\nBData=64\nBup=0\nBdown=127\n";
  WriteWinIni(profile);
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Start(velvix, 2);
    SetJoystickN(2, "0 65535 15 0 0 0 0 1");
    RunFor(std::chrono::milliseconds(100));
    MoveJoystick(32768, 32768, 1);
    ASSERT_TRUE(Heard(*synth, 1));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64"));
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadWinIni(), profile);
}

class FourVirtualJoysticks : public SeveralVirtualJoysticks {
 protected:
  FourVirtualJoysticks() : SeveralVirtualJoysticks(4) {}
};

// Four joysticks, each A a drum of its own on channel 10: each press plays its joystick's.
TEST_F(FourVirtualJoysticks, EachJoysticksButtonPlaysItsOwnDrum) {
  std::string ini = "[Sondrik]\nPeriod=5\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\n";
  for (int joystick = 2; joystick <= 4; ++joystick) {
    ini.append("[Sondrik Joystick ")
        .append(std::to_string(joystick))
        .append("]\nAmsg=0x90\nAChn=10\nAData=")
        .append(std::to_string(34 + joystick))
        .append("\nAup=0\nAdown=100\n");
  }
  WriteWinIni(ini);
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Start(velvix, 2);
    MoveJoystick(32768, 32768, 1);
    ASSERT_TRUE(Heard(*synth, 1));
    for (int joystick = 2; joystick <= 4; ++joystick) {
      SetJoystickN(joystick, "32768 32768 1");
      ASSERT_TRUE(Heard(*synth, static_cast<std::size_t>(joystick))) << joystick;
    }
    for (int joystick = 4; joystick >= 2; --joystick) {
      SetJoystickN(joystick, "32768 32768 0");
      ASSERT_TRUE(Heard(*synth, static_cast<std::size_t>(9 - joystick))) << joystick;
    }
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64", "99 24 64", "99 25 64", "99 26 64",
                                               "99 26 00", "99 25 00", "99 24 00"));
  });
  EXPECT_EQ(status, 0);
}

// Joystick 1 the virtual joystick, joystick 2 an SDL device of the test's, with its A held and its
// B latched: pulled out during the capture, both its notes end and joystick 1's held note plays
// on; plugged back in, it plays again.
class SecondPadPulledOut : public VelvixOnJack {
 protected:
  void SetUp() override {
    VelvixOnJack::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    if (SdlTestPad::ConnectedCount() > 0) {
      GTEST_SKIP() << "this machine has a joystick of its own";
    }
    ASSERT_TRUE(pad_.Plug("Velvix test pad", 0, 0, 0));
  }
  SdlTestPad pad_;
};

TEST_F(SecondPadPulledOut, ItsHeldAndLatchedNotesEndAndJoystickOnePlaysOn) {
  WriteWinIni(
      "[Sondrik]\nPeriod=1\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\n"
      "[Sondrik Joystick 2]\nAmsg=0x90\nAChn=10\nAData=36\nAup=0\nAdown=100\n"
      "Bmsg=0x90\nBChn=10\nBData=38\nBup=0\nBdown=90\nBtoggle=1\n");
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    MoveJoystick(32768, 32768, 1);
    ASSERT_TRUE(Heard(*synth, 1));
    pad_.Move(0, 0, 0b0010);  // B latches
    ASSERT_TRUE(Heard(*synth, 2));
    pad_.Move(0, 0, 0b0001);  // B up (latched: nothing), A held
    ASSERT_TRUE(Heard(*synth, 3));

    pad_.Unplug();
    ASSERT_TRUE(Heard(*synth, 5));
    RunFor(std::chrono::milliseconds(100));  // time for what must not come
    EXPECT_THAT(WireTexts(*synth),
                ElementsAre("90 3C 64", "99 26 5A", "99 24 64", "99 24 00", "99 26 00"));

    ASSERT_TRUE(pad_.Plug("Velvix test pad", 0, 0, 0b0001));
    ASSERT_TRUE(Heard(*synth, 6));
    MoveJoystick(32768, 32768, 0);
    ASSERT_TRUE(Heard(*synth, 7));
    const std::vector<std::string> wire = WireTexts(*synth);
    EXPECT_THAT(std::vector<std::string>(wire.begin() + 5, wire.end()),
                ElementsAre("99 24 64", "90 3C 00"));
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
