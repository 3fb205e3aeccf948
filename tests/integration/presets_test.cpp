// Latching buttons, buttons of several messages and presets switched from the pad, through the
// whole program: the virtual joystick as SDL's device, the driver, the converter, RtMidi and a
// JACK peer, with the exact bytes on the wire.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>

#include "tests/integration/velvix_on_jack.h"

namespace {

using testing::ElementsAre;

// Two presets and a layer as a user would copy them in, each with keys of its own; the keys
// they lack have their defaults. X sends a controller of each preset's own, A a note.
constexpr const char* kLead = "[Sondrik]\nXData=74\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\n";
constexpr const char* kBass = "[Sondrik]\nXData=7\nAmsg=0x90\nAData=36\nAup=0\nAdown=100\n";
constexpr const char* kDrums = "[Sondrik]\nAmsg=0x90\nAChn=10\nAData=38\nAup=0\nAdown=110\n";

class PresetsOnJack : public VelvixOnJack {
 protected:
  void WritePreset(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(config_ / "velvix" / "presets");
    WriteBytes(config_ / "velvix" / "presets" / (name + ".ini"), text);
  }
  // The joystick at rest but for these buttons (bit 0 A, 2 C, 3 D, 4 E): each line waits
  // until the synth has heard count events in all, and then a moment for what must not come.
  void Buttons(unsigned buttons, std::size_t heard) const {
    SetJoystick("32768 32768 " + std::to_string(buttons));
    ASSERT_TRUE(Heard(*synth, heard)) << "buttons " << buttons;
  }
  static bool Titled(RunningVelvix& velvix, const std::string& caption) {
    return velvix.WaitUntil(
        [&] { return velvix.Widget()->windowTitle().toStdString() == caption; });
  }
  static void ChoosePreset(RunningVelvix& velvix, const std::string& item) {
    ASSERT_TRUE(velvix.OpenMenu("P&resets"));
    ASSERT_TRUE(velvix.Choose(item)) << item;
  }

  std::unique_ptr<JackMidiReceiver> synth = AddSynth("synth");
};

TEST_F(PresetsOnJack, ALatchedNoteGoesOnAtOnePressAndOffAtTheNext) {
  WriteWinIni("[Sondrik]\nPeriod=5\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\nAtoggle=1\n");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    Buttons(1, 1);
    Buttons(0, 1);
    RunFor(std::chrono::milliseconds(50));  // a release sends nothing
    Buttons(1, 2);
    Buttons(0, 2);
    RunFor(std::chrono::milliseconds(50));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64", "90 3C 00"));
  });
  EXPECT_EQ(status, 0);
}

TEST_F(PresetsOnJack, AButtonWithThreeMessagesSendsThemInNumberOrder) {
  WriteWinIni(
      "[Sondrik]\nPeriod=5\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\n"
      "A2msg=0x90\nA2Data=64\nA2down=90\nA3msg=0xb0\nA3Chn=2\nA3Data=1\nA3down=127\n");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    Buttons(1, 3);
    Buttons(0, 6);
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64", "90 40 5A", "B1 01 7F",  // press
                                               "90 3C 00", "90 40 00", "B1 01 00"));
  });
  EXPECT_EQ(status, 0);
}

// C steps to the next preset and D to the previous, in the menu's order and wrapping; each step
// sends X where the stick stands under the new preset, and A plays the preset's note.
TEST_F(PresetsOnJack, NextAndPreviousPresetsChangeWhatAButtonSends) {
  WritePreset("Lead", kLead);
  WritePreset("Bass", kBass);
  WriteWinIni("[Sondrik]\nPeriod=5\nPresetNext=C\nPresetPrev=D\n");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    Buttons(4, 1);  // Next, from none: the first, Bass
    Buttons(0, 1);
    EXPECT_TRUE(Titled(velvix, "Velvix - Bass"));
    Buttons(1, 2);
    Buttons(0, 3);
    Buttons(4, 4);  // Lead
    Buttons(0, 4);
    Buttons(1, 5);
    Buttons(0, 6);
    Buttons(4, 7);  // past the last: Bass
    Buttons(0, 7);
    Buttons(8, 8);  // Previous, before the first: Lead
    Buttons(0, 8);
    EXPECT_TRUE(Titled(velvix, "Velvix - Lead"));
    RunFor(std::chrono::milliseconds(50));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 07 40", "90 24 64", "90 24 00",  // Bass
                                               "B0 4A 40", "90 3C 64", "90 3C 00",  // Lead
                                               "B0 07 40",                          // Bass
                                               "B0 4A 40"));                        // Lead
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(ReadWinIni(), testing::HasSubstr("\nPreset=Lead\n"));
}

// E held makes Drums the mapping set, and its release puts back Lead, as it was.
TEST_F(PresetsOnJack, AHoldLayerLastsWhileItsButtonIsHeld) {
  WritePreset("Lead", kLead);
  WritePreset("Drums", kDrums);
  WriteWinIni("[Sondrik]\nPeriod=5\nPresetHold=E\nPresetHoldName=Drums\n");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    ChoosePreset(velvix, "Lead\tCtrl+2");
    ASSERT_TRUE(Heard(*synth, 1));
    Buttons(16, 2);  // the layer
    EXPECT_TRUE(Titled(velvix, "Velvix - Drums"));
    Buttons(17, 3);
    Buttons(16, 4);
    Buttons(0, 5);  // let go: Lead again
    EXPECT_TRUE(Titled(velvix, "Velvix - Lead"));
    Buttons(1, 6);
    Buttons(0, 7);
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 4A 40",                          // Lead
                                               "B0 01 40", "99 26 6E", "99 26 00",  // Drums
                                               "B0 4A 40", "90 3C 64", "90 3C 00"));
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(ReadWinIni(), testing::HasSubstr("XData=74\n")) << "Lead's set is kept";
}

// A held under Lead and let go under Bass ends Lead's note; latched under Lead, it ends as the
// switch comes.
TEST_F(PresetsOnJack, ANotePressedInOnePresetEndsWithItsOwnNoteOffInAnother) {
  WritePreset("Lead", kLead);
  WritePreset("Bass", kBass);
  WriteWinIni("[Sondrik]\nPeriod=5\nPresetNext=C\n");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    ChoosePreset(velvix, "Lead\tCtrl+2");
    ASSERT_TRUE(Heard(*synth, 1));
    Buttons(1, 2);  // A under Lead
    Buttons(5, 3);  // C, Next: Bass
    Buttons(4, 4);  // A let go
    Buttons(0, 4);
    Buttons(1, 5);
    Buttons(0, 6);
    RunFor(std::chrono::milliseconds(50));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 4A 40", "90 3C 64", "B0 07 40",
                                               "90 3C 00",  // Lead's, under Bass
                                               "90 24 64", "90 24 00"));
  });
  EXPECT_EQ(status, 0);
}

// Still held down when Sto&p comes, a latched note gets one Note Off: the driver's release of
// the held button sends nothing more.
TEST_F(PresetsOnJack, StopWithALatchedNoteHeldEndsIt) {
  WriteWinIni("[Sondrik]\nPeriod=5\nAmsg=0x90\nAData=60\nAup=0\nAdown=100\nAtoggle=1\n");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    Buttons(1, 1);
    ASSERT_TRUE(velvix.Choose("Sto&p"));
    ASSERT_TRUE(Heard(*synth, 2));
    SetJoystick("32768 32768 0");
    RunFor(std::chrono::milliseconds(100));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64", "90 3C 00"));
  });
  EXPECT_EQ(status, 0);
}

// Buttons pressed and the presets' menu opened, but nothing of the presets used: the file is
// byte for byte as it was.
TEST_F(PresetsOnJack, AProfileThatNeverUsedTheseKeysKeepsExactlyItsKeys) {
  const std::string ini =
      "; mine\n[Sondrik]\nResolution=0\nPeriod=5\nXmsg=0xb0\nXChn=1\nXData=1\nXrev=0\n"
      "Ymsg=0xe0\nYChn=1\nYData=0\nYrev=1\nAmsg=0x90\nAChn=1\nAData=60\nAup=0\nAdown=100\n"
      "Bmsg=0xb0\nBChn=1\nBData=64\nBup=0\nBdown=127\n[Other]\nPreset=theirs\n";
  WriteWinIni(ini);
  WritePreset("Lead", kLead);
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    Play(velvix, *synth);
    ASSERT_TRUE(velvix.OpenMenu("P&resets"));
    Buttons(1, 1);
    Buttons(0, 2);
    EXPECT_THAT(WireTexts(*synth), ElementsAre("90 3C 64", "90 3C 00"));
    EXPECT_EQ(velvix.Widget()->windowTitle().toStdString(), "Velvix");
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadWinIni(), ini);
}

}  // namespace
