// Joysticks 2 to 4 keep their mapping sets in sections of their own, written only once used, and
// a preset holds the sets of all four.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/profile/ini_profile.h"
#include "settings/preset_files.h"
#include "settings/settings.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// A profile of a user of one joystick, with a mapped extra control, a shape and a latch: every
// key of [Sondrik] as this program writes them.
const std::string kOneJoystickUser =
    "; my settings\n[Sondrik]\nResolution=300\nPeriod=20\nXmsg=0x90\nXChn=3\nXData=60\nXrev=1\n"
    "Ymsg=0xe0\nYChn=1\nYData=0\nYrev=1\nAmsg=0xb0\nAChn=1\nAData=64\nAup=0\nAdown=127\n"
    "Bmsg=0xb0\nBChn=1\nBData=64\nBup=0\nBdown=127\nZmsg=0xb0\nZChn=2\nZData=7\nZrev=0\n"
    "XCurve=40\nAtoggle=1\n[Other]\nkey=1\n";

// What a run that changes nothing leaves of a profile.
std::string AfterARun(const std::string& text) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, text);
  profile::IniProfile run(file);
  ConverterState first;
  FurtherJoysticks further = MakeFurtherJoysticks();
  LoadSettings(first, run);
  LoadFurtherSettings(further, run);
  SaveSettings(first, run);
  SaveFurtherSettings(further, run);
  EXPECT_TRUE(run.Commit());
  return ReadBytes(file);
}

TEST(FurtherJoystickSettings, AOneJoystickUsersProfileStaysByteForByte) {
  EXPECT_EQ(AfterARun(kOneJoystickUser), kOneJoystickUser);
}

TEST(FurtherJoystickSettings, ASectionInTheFileStaysEvenWhenItSendsNothing) {
  const std::string text = kOneJoystickUser + "[Sondrik Joystick 3]\nXmsg=0x0\n";
  const std::string after = AfterARun(text);
  EXPECT_THAT(after, HasSubstr("[Sondrik Joystick 3]\nXmsg=0x0\nXChn=1\nXData=1\nXrev=0\n"));
  EXPECT_THAT(after, Not(HasSubstr("[Sondrik Joystick 2]")));
  EXPECT_THAT(after, Not(HasSubstr("[Sondrik Joystick 4]")));
}

TEST(FurtherJoystickSettings, SectionNames) {
  EXPECT_EQ(JoystickSection(1), "Sondrik");
  EXPECT_EQ(JoystickSection(2), "Sondrik Joystick 2");
  EXPECT_EQ(JoystickSection(4), "Sondrik Joystick 4");
}

// Joystick 2 mapped: its section holds the eighteen keys of X, Y, A and B and the keys used,
// named as [Sondrik]'s; read back, it is the set saved; joystick 1 and the others are untouched.
TEST(FurtherJoystickSettings, AMappedJoysticksSetReadsBackFromItsOwnSection) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  MappingSet drums = SilentMappingSet();
  drums.AButton = {kEventNote, 9, 36, 0, 100};
  drums.Buttons[0] = {kEventNote, 9, 38, 0, 100};
  drums.Shapes[2].Dead = 1000;
  drums.Keys[1].Toggle = true;
  {
    profile::IniProfile run(file);
    FurtherJoysticks further = MakeFurtherJoysticks();
    PutMappingSet(further[0], drums);
    SaveFurtherSettings(further, run);
    ASSERT_TRUE(run.Commit());
  }
  EXPECT_EQ(ReadBytes(file),
            "[Sondrik Joystick 2]\nXmsg=0x0\nXChn=1\nXData=1\nXrev=0\nYmsg=0x0\nYChn=1\n"
            "YData=1\nYrev=0\nAmsg=0x90\nAChn=10\nAData=36\nAup=0\nAdown=100\nBmsg=0x0\n"
            "BChn=1\nBData=64\nBup=0\nBdown=127\nCmsg=0x90\nCChn=10\nCData=38\nCup=0\n"
            "Cdown=100\nZDead=1000\nBtoggle=1\n");
  profile::IniProfile again(file);
  FurtherJoysticks loaded = MakeFurtherJoysticks();
  PutMappingSet(loaded[0], MappingSet{});
  LoadFurtherSettings(loaded, again);
  EXPECT_EQ(MappingSetOf(loaded[0]), drums);
  EXPECT_EQ(MappingSetOf(loaded[1]), SilentMappingSet());
  ConverterState first;
  LoadSettings(first, again);
  EXPECT_EQ(first.XMove, (MoveMsg{kEventController, 0, 1, 0})) << "joystick 1's defaults";
}

// A key a joystick's section lacks gives the silent set's field, X, Y, A and B's too; a key of
// [Sondrik] is no business of joystick 2.
TEST(FurtherJoystickSettings, AMissingKeyIsSilentNotJoystickOnesDefault) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, "[Sondrik]\nCmsg=0x90\n[Sondrik Joystick 2]\nAmsg=0x90\nAData=40\n");
  profile::IniProfile ini(file);
  MappingSet set;
  LoadJoystickMappingSet(set, ini, 2, "win.ini");
  MappingSet expected = SilentMappingSet();
  expected.AButton.Event = kEventNote;
  expected.AButton.Data1 = 40;
  EXPECT_EQ(set, expected);
}

// A preset holds joystick 1's set in [Sondrik] and the others' in their sections, by the same
// rule; a preset without a joystick's section gives it the silent set.
TEST(FurtherJoystickSettings, APresetHoldsEveryJoysticksSet) {
  ScratchFolder scratch;
  const PresetFiles files(scratch / "presets");
  JoystickSets sets = {MappingSet{}, SilentMappingSet(), SilentMappingSet(), SilentMappingSet()};
  sets[0].XMove = {kEventController, 0, 1, 0};
  sets[3].YMove = {kEventPitchBend, 1, 0, 0};
  ASSERT_EQ(files.Save("Duo", sets), std::nullopt);
  const std::string text = ReadBytes(files.PathOf("Duo"));
  EXPECT_THAT(text, HasSubstr("[Sondrik]\nXmsg=0xb0\n"));
  EXPECT_THAT(text, HasSubstr("[Sondrik Joystick 4]\nXmsg=0x0\nXChn=1\nXData=1\nXrev=0\n"
                              "Ymsg=0xe0\nYChn=2\n"));
  EXPECT_THAT(text, Not(HasSubstr("[Sondrik Joystick 2]")));

  JoystickSets loaded;
  loaded.fill(MappingSet{});
  ASSERT_EQ(files.Load("Duo", loaded), std::nullopt);
  EXPECT_EQ(loaded, sets);
}

}  // namespace
