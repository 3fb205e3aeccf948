// The keys of the extra controls: in section "Sondrik" beside the twenty, named as X's and A's
// are, and in the profile only once a user has mapped one of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/ini_profile.h"
#include "settings/settings.h"
#include "tests/fakes/recording_profile.h"
#include "tests/settings/setting_fields.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Writes = std::vector<std::pair<std::string, std::string>>;

// The writes after the twenty, which every save makes.
Writes ExtraWrites(const RecordingProfile& profile) {
  // Relies on the save writing the twenty fixed keys first; with twenty writes or fewer there are
  // no extra ones and the result is empty.
  const Writes& written = profile.Written();
  return written.size() > 20 ? Writes(written.begin() + 20, written.end()) : Writes{};
}

TEST(ExtraSettings, AnEmptyProfileGivesEveryExtraControlNone) {
  RecordingProfile profile;
  ConverterState state;
  // R and Hat Down start with a mapping, so the test shows that a load resets extra controls the
  // profile does not mention instead of leaving them as they were.
  state.Extra.Axes[1] = {kEventController, 3, 3, 1};
  state.Extra.Hat[2] = {kEventNote, 3, 3, 3, 3};

  LoadSettings(state, profile);

  EXPECT_EQ(state.Extra.Axes, ConverterState().Extra.Axes);
  EXPECT_EQ(state.Extra.Buttons, ConverterState().Extra.Buttons);
  EXPECT_EQ(state.Extra.Hat, ConverterState().Extra.Hat);
  EXPECT_THAT(state.Extra.Axes, testing::Each(kDefaultExtraAxis));
  EXPECT_THAT(state.Extra.Hat, testing::Each(kDefaultExtraButton));
  EXPECT_EQ(profile.Calls().size(), 20u) << "the twenty keys, and nothing read for the others";
}

TEST(ExtraSettings, AMappedControlWritesAllItsKeysAfterTheTwenty) {
  RecordingProfile profile;
  ConverterState state;
  // The fields are event, channel, data and reverse. Channels count from 0 in the state and from 1
  // in the profile, so channel 1 here is written as "2".
  state.Extra.Axes[0] = {kEventController, 1, 7, 0};           // Z: controller 7, channel 2
  // A button has up and down values in place of reverse: 0 is written as Pup and 100 as Pdown.
  state.Extra.Buttons[13] = {kEventNote, 9, 36, 0, 100};       // P: note 36 on channel 10
  state.Extra.Hat[3] = {kEventPitchBend, 0, 64, -8192, 8191};  // Hat Left

  SaveSettings(state, profile);

  // The last of the twenty sits at index 19, which confirms that what ExtraWrites cuts off is
  // exactly the fixed part.
  EXPECT_EQ(profile.Written()[19].first, "Bdown");
  // Axes come first, then buttons, then the hat, and a mapped control writes its full set of keys:
  // four for an axis, five for a button or a hat direction. Controls left at their default add
  // nothing.
  EXPECT_EQ(ExtraWrites(profile), (Writes{{"Zmsg", "0xb0"},
                                          {"ZChn", "2"},
                                          {"ZData", "7"},
                                          {"Zrev", "0"},
                                          {"Pmsg", "0x90"},
                                          {"PChn", "10"},
                                          {"PData", "36"},
                                          {"Pup", "0"},
                                          {"Pdown", "100"},
                                          {"HatLmsg", "0xe0"},
                                          {"HatLChn", "1"},
                                          {"HatLData", "64"},
                                          {"HatLup", "-8192"},
                                          {"HatLdown", "8191"}}));
}

// A mapping that differs from its default only where NONE does not look, is still a mapping the
// user made: it is kept.
TEST(ExtraSettings, AnyDifferenceFromTheDefaultIsKept) {
  RecordingProfile profile;
  ConverterState state;
  // The default for Down is 127. This one changed field is enough to have all five keys of C
  // written, the event among them as 0x0.
  state.Extra.Buttons[0].Down = 1;  // C, still NONE

  SaveSettings(state, profile);

  EXPECT_EQ(
      ExtraWrites(profile),
      (Writes{{"Cmsg", "0x0"}, {"CChn", "1"}, {"CData", "64"}, {"Cup", "0"}, {"Cdown", "1"}}));
}

// Set back to its default, a mapping that the profile holds is written back as the default, so
// the old value does not return; keys the profile lacks are not added.
TEST(ExtraSettings, KeysTheProfileHoldsAreWrittenAlsoAtTheirDefault) {
  RecordingProfile profile;
  profile.Set("Sondrik", "Rmsg", "0xb0");
  // Section and key are spelled in another case on purpose: the load must still find them, and the
  // save below must count RData as present.
  profile.Set("SONDRIK", "rdata", "9");
  profile.Set("Other", "Umsg", "0xb0");  // another section's keys are not Velvix's

  ConverterState state;
  LoadSettings(state, profile);
  // Event and data come from the profile; channel and reverse, which it lacks, take their defaults
  // of 0.
  EXPECT_EQ(state.Extra.Axes[1], (MoveMsg{kEventController, 0, 9, 0}));
  state.Extra.Axes[1] = kDefaultExtraAxis;
  profile.Log().Clear();
  SaveSettings(state, profile);

  // RChn and Rrev are missing here because the profile does not hold them and R is at its default
  // again. A mapping that differed from the default would have written all four.
  EXPECT_EQ(ExtraWrites(profile), (Writes{{"Rmsg", "0x0"}, {"RData", "1"}}));
  EXPECT_EQ(*profile.Find("Other", "Umsg"), "0xb0");
}

TEST(ExtraSettings, OnlyTheKeysTheProfileHoldsAreRead) {
  RecordingProfile profile;
  profile.Set("Sondrik", "HatDdown", "5");
  // Stored after HatDdown but expected before it below: the reads follow the order of the
  // controls, not that of the profile.
  profile.Set("Sondrik", "Vrev", "1");

  ConverterState state;
  LoadSettings(state, profile);

  // The copy lets both iterators below come from one vector. The first twenty calls are the fixed
  // keys, which are read whether or not the profile holds them.
  const auto calls = profile.Calls();
  EXPECT_THAT(
      std::vector<std::string>(calls.begin() + 20, calls.end()),
      ElementsAre("GetProfileInt(Sondrik, Vrev, 0)", "GetProfileInt(Sondrik, HatDdown, 127)"));
  // One stored key sets one field. The other three are the axis defaults: no event, channel 0,
  // data 1.
  EXPECT_EQ(state.Extra.Axes[3], (MoveMsg{kEventNone, 0, 1, 1}));
  EXPECT_EQ(state.Extra.Hat[2], (ButtonMsg{kEventNone, 0, 64, 0, 5}));
}

// One row: an extra key holds stored; the mapping's field (as field reads it) takes value, the
// save at the close writes written, and the next start reads it back as the same value.
struct ExtraKeyRow {
  const char* name;
  const char* key;
  const char* stored;
  // A plain function pointer is enough because the lambdas in the rows capture nothing; each
  // widens its field to int so that one type serves all rows.
  int (*field)(const ConverterState&);
  int value;
  const char* written;
};

// GoogleTest finds this through the row's namespace, so it must stay beside the struct; otherwise
// a failing row prints as raw bytes.
void PrintTo(const ExtraKeyRow& row, std::ostream* out) {
  *out << row.name;
}

class ExtraKeyRoundTrip : public testing::TestWithParam<ExtraKeyRow> {};

// Load, save and load again use one profile, so the key is already present when the save decides
// what to write. This matters for rows whose value equals the default: Vrev "2" loads as 0, which
// is the default, yet the text must still become "0".
TEST_P(ExtraKeyRoundTrip, KeepsTheValueAsTheTwentyKeysDo) {
  const ExtraKeyRow& row = GetParam();
  RecordingProfile profile;
  profile.Set("Sondrik", row.key, row.stored);
  ConverterState loaded;
  LoadSettings(loaded, profile);
  SaveSettings(loaded, profile);
  ConverterState reloaded;
  LoadSettings(reloaded, profile);

  EXPECT_EQ(row.field(loaded), row.value);
  EXPECT_EQ(*profile.Find("Sondrik", row.key), row.written);
  EXPECT_EQ(row.field(reloaded), row.value);
  // An extra key must not disturb the twenty fixed fields, which stay at their defaults since the
  // profile holds none of their keys.
  EXPECT_EQ(SettingFields(loaded), kDefaultSettingFields);
}

using S = ConverterState;

// Event, channel and data keep only the low byte: data 300 is 256 + 44 and gives 44. Channel text
// 0 becomes 0 - 1, which wraps to 255 and is written back as 255 + 1 = 256. Up and down are signed
// sixteen-bit values, so 57344 becomes 57344 - 65536 = -8192. Reverse is on for 1 alone, and text
// that is not a number gives the default.
INSTANTIATE_TEST_SUITE_P(
    Keys, ExtraKeyRoundTrip,
    testing::Values(
        ExtraKeyRow{"ZController", "Zmsg", "0xb0",
                    [](const S& s) { return int{s.Extra.Axes[0].Event}; }, 0xB0, "0xb0"},
        ExtraKeyRow{"RDecimalEvent", "Rmsg", "144",
                    [](const S& s) { return int{s.Extra.Axes[1].Event}; }, 0x90, "0x90"},
        ExtraKeyRow{"UChannel16", "UChn", "16",
                    [](const S& s) { return int{s.Extra.Axes[2].Channel}; }, 15, "16"},
        ExtraKeyRow{"VReverseTwoIsOff", "Vrev", "2",
                    [](const S& s) { return int{s.Extra.Axes[3].Reverse}; }, 0, "0"},
        ExtraKeyRow{"VReverseOn", "Vrev", "1",
                    [](const S& s) { return int{s.Extra.Axes[3].Reverse}; }, 1, "1"},
        ExtraKeyRow{"ZDataLowByte", "ZData", "300",
                    [](const S& s) { return int{s.Extra.Axes[0].Data1}; }, 44, "44"},
        ExtraKeyRow{"CEvent", "Cmsg", "0xc0",
                    [](const S& s) { return int{s.Extra.Buttons[0].Event}; }, 0xC0, "0xc0"},
        ExtraKeyRow{"DChannelZeroWraps", "DChn", "0",
                    [](const S& s) { return int{s.Extra.Buttons[1].Channel}; }, 255, "256"},
        ExtraKeyRow{"KUpNegative", "Kup", "-8192",
                    [](const S& s) { return int{s.Extra.Buttons[8].Up}; }, -8192, "-8192"},
        ExtraKeyRow{"PDownFromUnsignedText", "Pdown", "57344",
                    [](const S& s) { return int{s.Extra.Buttons[13].Down}; }, -8192, "-8192"},
        ExtraKeyRow{"HatUpData", "HatUData", "36",
                    [](const S& s) { return int{s.Extra.Hat[0].Data1}; }, 36, "36"},
        ExtraKeyRow{"HatRightEvent", "HatRmsg", "0xE0",
                    [](const S& s) { return int{s.Extra.Hat[1].Event}; }, 0xE0, "0xe0"},
        ExtraKeyRow{"HatDownUp", "HatDup", "8191",
                    [](const S& s) { return int{s.Extra.Hat[2].Up}; }, 8191, "8191"},
        ExtraKeyRow{"HatLeftDown", "HatLdown", "0",
                    [](const S& s) { return int{s.Extra.Hat[3].Down}; }, 0, "0"},
        ExtraKeyRow{"NotANumberGivesDefault", "Edown", "loud",
                    [](const S& s) { return int{s.Extra.Buttons[2].Down}; }, 127, "127"}),
    [](const testing::TestParamInfo<ExtraKeyRow>& info) { return info.param.name; });

// The file a first start's close leaves, as a user has edited it since: CRLF line ends, a
// comment, another program's section that happens to hold an extra key's name.
const std::string kEditedProfile =
    "; synths\r\n"
    "[Other]\r\n"
    "Zmsg=0x90\r\n"
    "[Sondrik]\r\n"
    "Resolution=0\r\nPeriod=50\r\nXmsg=0xb0\r\nXChn=1\r\nXData=1\r\nXrev=0\r\n"
    "Ymsg=0xe0\r\nYChn=1\r\nYData=0\r\nYrev=1\r\nAmsg=0xb0\r\nAChn=1\r\nAData=64\r\nAup=0\r\n"
    "Adown=127\r\nBmsg=0xb0\r\nBChn=1\r\nBData=64\r\nBup=0\r\nBdown=127\r\n"
    "; my keys\r\n";

TEST(ExtraSettingsInIniFile, AProfileWithoutExtraKeysRoundTripsByteForByte) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  // The values under [Sondrik] are the defaults, spelled as a save spells them, for example 0xb0
  // and not 176. A save of the loaded state therefore has the same text for each key.
  WriteBytes(file, kEditedProfile);
  profile::IniProfile ini(file);
  ConverterState state;

  LoadSettings(state, ini);
  SaveSettings(state, ini);

  EXPECT_EQ(ReadBytes(file), kEditedProfile);
  EXPECT_EQ(state.Extra.Axes[0], kDefaultExtraAxis) << "another section's Zmsg is not read";
}

TEST(ExtraSettingsInIniFile, AProfileWithExtraKeysRoundTripsTheirValues) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  ConverterState saved;
  {
    // The block ends the profile before the file is read: no Commit is called here, and the
    // destructor does the saving.
    profile::IniProfile ini(file);
    LoadSettings(saved, ini);
    // Channel 15 is the highest MIDI channel, written as 16.
    saved.Extra.Axes[2] = {kEventAftertouch, 15, 127, 1};
    saved.Extra.Buttons[4] = {kEventProgram, 4, 0, -1, 8191};  // G
    saved.Extra.Hat[0] = {kEventKeyPressure, 1, 60, 0, 90};
    SaveSettings(saved, ini);
  }
  const std::string bytes = ReadBytes(file);
  // The text must be contiguous, which shows that the extra keys follow Bdown directly and that
  // the controls between U, G and Hat Up, still at their defaults, left no keys in the file.
  EXPECT_THAT(bytes, testing::HasSubstr("Bdown=127\nUmsg=0xd0\nUChn=16\nUData=127\nUrev=1\n"
                                        "Gmsg=0xc0\nGChn=5\nGData=0\nGup=-1\nGdown=8191\n"
                                        "HatUmsg=0xa0\nHatUChn=2\nHatUData=60\nHatUup=0\n"
                                        "HatUdown=90\n"));

  profile::IniProfile ini(file);
  ConverterState loaded;
  LoadSettings(loaded, ini);
  SaveSettings(loaded, ini);

  EXPECT_EQ(loaded.Extra.Axes, saved.Extra.Axes);
  EXPECT_EQ(loaded.Extra.Buttons, saved.Extra.Buttons);
  EXPECT_EQ(loaded.Extra.Hat, saved.Extra.Hat);
  EXPECT_EQ(ReadBytes(file), bytes);
}

}  // namespace
