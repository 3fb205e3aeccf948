// The buttons' keys beyond their mappings (a latch, messages 2 to 4) and the presets' keys of
// win.ini: read only when the profile holds them, written only once used, so a profile that
// never used them keeps exactly its keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/profile/ini_profile.h"
#include "settings/settings.h"
#include "tests/fakes/recording_profile.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::ElementsAre;
using Writes = std::vector<std::pair<std::string, std::string>>;

// SaveSettings writes the twenty keys from Resolution to Bdown first, so the tests here look at
// what follows them. With twenty writes or fewer the result is empty, which keeps the iterators in
// range and lets a missing key show up as a plain mismatch.
Writes WritesAfterTheTwenty(const RecordingProfile& profile) {
  const Writes& written = profile.Written();
  return written.size() > 20 ? Writes(written.begin() + 20, written.end()) : Writes{};
}

// A default state with one shape, one latch and two messages changed. The shape's key comes before
// any button's, then each button gives its latch and after it its messages. A changed message is
// written with all five of its keys, and the channel is stored one higher than the field, so 1
// becomes "2".
TEST(ButtonSettings, AreWrittenOnceUsedAfterTheShapesButtonByButton) {
  RecordingProfile profile;
  ConverterState state;
  state.Shaping.Shapes[0].Curve = 10;
  state.Presses.Keys[0].Toggle = true;                                  // A
  state.Presses.Keys[0].More[1] = {kEventNote, 1, 67, 0, 90};           // A3
  // Key 19 is HatL, as the lettered buttons take 0 to 15 and the hat's directions 16 to 19.
  // More[0] is a button's second message, so More[2] has the number 4 in its keys.
  state.Presses.Keys[19].More[2] = {kEventController, 0, 1, -1, 8191};  // HatL4

  SaveSettings(state, profile);

  EXPECT_EQ(WritesAfterTheTwenty(profile), (Writes{{"XCurve", "10"},
                                                   {"Atoggle", "1"},
                                                   {"A3msg", "0x90"},
                                                   {"A3Chn", "2"},
                                                   {"A3Data", "67"},
                                                   {"A3up", "0"},
                                                   {"A3down", "90"},
                                                   {"HatL4msg", "0xb0"},
                                                   {"HatL4Chn", "1"},
                                                   {"HatL4Data", "1"},
                                                   {"HatL4up", "-1"},
                                                   {"HatL4down", "8191"}}));
}

TEST(ButtonSettings, AreReadOnlyWhenTheProfileHoldsThem) {
  RecordingProfile profile;
  profile.Set("Sondrik", "C3msg", "0x90");
  profile.Set("Sondrik", "htoggle", "1");     // H's latch, in another case
  profile.Set("Sondrik", "HatRtoggle", "2");  // on only when 1, as every flag
  profile.Set("Sondrik", "Ptoggle", "1");
  ConverterState state;
  state.Presses.Keys[4].Toggle = true;  // E: what the profile lacks is its default

  LoadSettings(state, profile);

  // C3msg alone is held, so the rest of that message, and the button's other messages, must equal
  // a default ButtonKeys.
  ButtonKeys c;
  c.More[1].Event = kEventNote;
  EXPECT_EQ(state.Presses.Keys[2], c);
  EXPECT_TRUE(state.Presses.Keys[7].Toggle) << "names match in any case";
  EXPECT_FALSE(state.Presses.Keys[17].Toggle);
  EXPECT_TRUE(state.Presses.Keys[15].Toggle);
  EXPECT_FALSE(state.Presses.Keys[4].Toggle);
  // Keys the profile lacks, such as CChn or C3Data, are not even asked for.
  EXPECT_THAT(profile.Log().Matching("GetProfileInt(Sondrik, C"),
              ElementsAre("GetProfileInt(Sondrik, C3msg, 0)"));
  // The twenty reads happen in any case and the four held keys add one each; finding out whether a
  // key is held leaves no entry in the log.
  EXPECT_EQ(profile.Calls().size(), 20u + 4u);
}

// A key the profile holds is written at its default too, so the old value does not come back;
// the message's other keys are not added.
TEST(ButtonSettings, HeldKeysAreWrittenBackAtTheirDefaults) {
  RecordingProfile profile;
  profile.Set("Sondrik", "Btoggle", "1");
  profile.Set("Sondrik", "B2Data", "5");
  ConverterState state;

  SaveSettings(state, profile);

  // The state is a default one, so the latch is off and the data is 64. B2msg and the message's
  // other keys stay out, because the profile does not hold them.
  EXPECT_EQ(WritesAfterTheTwenty(profile), (Writes{{"Btoggle", "0"}, {"B2Data", "64"}}));
}

// Touches each kind of part a set has (moves, buttons, hat, shapes, latches and further messages),
// so a kind of key that is lost on the way to the profile or back makes the comparison fail.
MappingSet EveryPartChanged() {
  MappingSet set;
  set.XMove = {kEventController, 1, 7, 1};
  set.YMove = {kEventPitchBend, 2, 0, 0};
  set.AButton = {kEventNote, 0, 60, 0, 100};
  set.BButton = {kEventProgram, 3, 0, 1, 2};
  set.Axes[3] = {kEventAftertouch, 4, 0, 0};
  set.Buttons[13] = {kEventNote, 9, 36, 0, 127};
  set.Hat[1] = {kEventController, 0, 20, 0, 127};
  set.Shapes[5] = {.Low = 3, .High = 90, .Dead = 100, .Curve = -20, .Mode = AxisMode::Split};
  // Each button gets one changed message, and the remainder by three moves it through the three
  // places. Button 19, for example, has no latch and its change in More[1], with channel field 19
  // % 16 = 3 and data 59.
  for (std::size_t button = 0; button < kButtonCount; ++button) {
    set.Keys[button].Toggle = button % 2 == 0;
    set.Keys[button].More[button % 3] = {kEventNote, static_cast<std::uint8_t>(button % 16),
                                         static_cast<std::uint8_t>(40 + button), -3, 8191};
  }
  return set;
}

TEST(ButtonSettings, AMappingSetRoundTripsThroughAProfile) {
  RecordingProfile profile;
  const MappingSet saved = EveryPartChanged();
  SaveMappingSet(saved, profile);
  EXPECT_EQ(profile.Written().front(), (std::pair<std::string, std::string>{"Xmsg", "0xb0"}))
      << "the set's keys start with X's, without Resolution and Period";

  MappingSet loaded;
  LoadMappingSet(loaded, profile, "test.ini");
  EXPECT_EQ(loaded, saved);
}

TEST(PresetSettings, AreReadOnlyWhenHeldAndWrittenOnlyOnceUsed) {
  RecordingProfile profile;
  // Saving the defaults into an empty profile writes nothing, and the log is empty after the load
  // as well, since no key is read that the profile does not hold.
  EXPECT_EQ(LoadPresetSettings(profile), PresetSettings{});
  SavePresetSettings(PresetSettings{}, profile);
  EXPECT_TRUE(profile.Calls().empty());

  // Buttons are indexes here and names in the profile: 5 becomes F and 18 becomes HatD. Previous
  // has no button and its key is not held, so no PresetPrev is written.
  const PresetSettings used = {.Chosen = "Lead",
                               .Buttons = {.Next = 5, .Previous = std::nullopt, .Hold = 18},
                               .HoldName = "Drums"};
  SavePresetSettings(used, profile);
  EXPECT_EQ(profile.Written(), (Writes{{"Preset", "Lead"},
                                       {"PresetNext", "F"},
                                       {"PresetHold", "HatD"},
                                       {"PresetHoldName", "Drums"}}));
  EXPECT_EQ(LoadPresetSettings(profile), used);

  // Clearing the log leaves the stored values in place, so the four keys are still held and get
  // empty text; left alone, they would bring the old choice back at the next load.
  profile.Log().Clear();
  SavePresetSettings(PresetSettings{}, profile);  // all back to none: the held keys emptied
  EXPECT_THAT(profile.Calls(), ElementsAre("WriteProfileString(Sondrik, Preset, )",
                                           "WriteProfileString(Sondrik, PresetNext, )",
                                           "WriteProfileString(Sondrik, PresetHold, )",
                                           "WriteProfileString(Sondrik, PresetHoldName, )"));
}

TEST(PresetSettings, ABadButtonNameIsSaidAndNamesNone) {
  RecordingProfile profile;
  profile.Set("Sondrik", "PresetPrev", "Q");
  // Key and button name both match in any case. HatU is index 16, right after P at 15.
  profile.Set("Sondrik", "presetnext", "hatu");
  testing::internal::CaptureStderr();
  const PresetSettings loaded = LoadPresetSettings(profile);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "velvix: win.ini: PresetPrev=Q names no button (A to P, HatU, HatR, HatD, HatL); no "
            "button is used\n");
  EXPECT_EQ(loaded.Buttons.Previous, std::nullopt);
  EXPECT_EQ(loaded.Buttons.Next, 16u);
}

// As Velvix wrote it, with the extra controls, a shape and the synth's sound used: every addition
// of this kind read and written again leaves the file byte for byte.
TEST(PresetSettingsInIniFile, AProfileThatNeverUsedButtonKeysOrPresetsKeepsExactlyItsKeys) {
  const std::string text =
      "; mine\r\n[Sondrik]\r\nResolution=0\r\nPeriod=5\r\nXmsg=0xb0\r\nXChn=1\r\nXData=1\r\n"
      "Xrev=0\r\nYmsg=0xe0\r\nYChn=1\r\nYData=0\r\nYrev=1\r\nAmsg=0x90\r\nAChn=1\r\nAData=60\r\n"
      "Aup=0\r\nAdown=100\r\nBmsg=0xb0\r\nBChn=1\r\nBData=64\r\nBup=0\r\nBdown=127\r\n"
      "Cmsg=0x90\r\nCChn=2\r\nCData=62\r\nCup=0\r\nCdown=90\r\nYCurve=30\r\nSynthGain=-6\r\n"
      "[Other]\r\nPreset=not ours\r\nAtoggle=1";
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, text);
  {
    // The load has to come first: saving a fresh state would put the default Period of 50 over the
    // file's 5. The block ends the profile's life before the file is compared, because a profile
    // also saves when it is destroyed.
    profile::IniProfile ini(file);
    ConverterState state;
    LoadSettings(state, ini);
    const SynthSound sound = LoadSynthSound(ini);
    const PresetSettings presets = LoadPresetSettings(ini);
    EXPECT_EQ(presets, PresetSettings{}) << "another section's keys are not read";
    EXPECT_EQ(state.Presses.Keys, MappingSet{}.Keys);
    SaveSettings(state, ini);
    SaveSynthSound(sound, ini);
    SavePresetSettings(presets, ini);
  }
  EXPECT_EQ(ReadBytes(file), text);
}

}  // namespace
