/*
 * Checks how the settings are turned into the profile's text and back, against a RecordingProfile
 * that keeps its keys in memory and logs each call. Loads mostly start from a scrambled state, so
 * a field that was not set stands out, and whole states are compared as lists of twenty numbers in
 * key order. The rows of a parameterized test take single values through load, save and load
 * again. The last tests capture standard error, where a load reports channels and events that are
 * not used as written.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/recording_profile.h"
#include "tests/settings/setting_fields.h"

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// What closing after a first start writes, in order.
const Writes kDefaultWrites = {
    {"Resolution", "0"}, {"Period", "50"}, {"Xmsg", "0xb0"}, {"XChn", "1"},  {"XData", "1"},
    {"Xrev", "0"},       {"Ymsg", "0xe0"}, {"YChn", "1"},    {"YData", "0"}, {"Yrev", "1"},
    {"Amsg", "0xb0"},    {"AChn", "1"},    {"AData", "64"},  {"Aup", "0"},   {"Adown", "127"},
    {"Bmsg", "0xb0"},    {"BChn", "1"},    {"BData", "64"},  {"Bup", "0"},   {"Bdown", "127"},
};

// The position of key among the twenty, which is also its place in SettingFields.
std::size_t IndexOf(const std::string& key) {
  // The key must be one of the twenty in its exact spelling; any other gives 20, which is past the
  // end of the field list.
  const auto found = std::find_if(kDefaultWrites.begin(), kDefaultWrites.end(),
                                  [&](const auto& write) { return write.first == key; });
  return static_cast<std::size_t>(found - kDefaultWrites.begin());
}

// A state whose twenty fields all differ from their defaults, to show which ones a load sets.
ConverterState Scrambled() {
  ConverterState state;
  state.Threshold = 99;
  state.Period = 99;
  state.XMove = {0xC0, 9, 9, 1};
  // Reverse is 0 here and 1 in XMove, in each case the opposite of that axis's default.
  state.YMove = {0xC0, 9, 9, 0};
  state.AButton = {0xC0, 9, 9, 9, 9};
  state.BButton = {0xC0, 9, 9, 9, 9};
  return state;
}

// The defaults are passed in the form the file uses, so Xmsg asks with 176, which is 0xB0, and
// XChn with 1 for a channel field of 0. Nothing beyond the twenty keys is read, as an empty
// profile holds no others.
TEST(LoadSettings, EmptyProfileGivesEveryDefaultInKeyOrder) {
  RecordingProfile profile;
  ConverterState state = Scrambled();

  LoadSettings(state, profile);

  EXPECT_EQ(SettingFields(state), kDefaultSettingFields);
  const std::vector<std::string> expectedCalls = {
      "GetProfileInt(Sondrik, Resolution, 0)", "GetProfileInt(Sondrik, Period, 50)",
      "GetProfileInt(Sondrik, Xmsg, 176)",     "GetProfileInt(Sondrik, XChn, 1)",
      "GetProfileInt(Sondrik, XData, 1)",      "GetProfileInt(Sondrik, Xrev, 0)",
      "GetProfileInt(Sondrik, Ymsg, 224)",     "GetProfileInt(Sondrik, YChn, 1)",
      "GetProfileInt(Sondrik, YData, 0)",      "GetProfileInt(Sondrik, Yrev, 1)",
      "GetProfileInt(Sondrik, Amsg, 176)",     "GetProfileInt(Sondrik, AChn, 1)",
      "GetProfileInt(Sondrik, AData, 64)",     "GetProfileInt(Sondrik, Aup, 0)",
      "GetProfileInt(Sondrik, Adown, 127)",    "GetProfileInt(Sondrik, Bmsg, 176)",
      "GetProfileInt(Sondrik, BChn, 1)",       "GetProfileInt(Sondrik, BData, 64)",
      "GetProfileInt(Sondrik, Bup, 0)",        "GetProfileInt(Sondrik, Bdown, 127)",
  };
  EXPECT_EQ(profile.Calls(), expectedCalls);
}

TEST(SaveSettings, DefaultsWriteTheTwentyKeysInOrder) {
  RecordingProfile profile;
  ConverterState state = Scrambled();
  LoadSettings(state, profile);
  // Drops the reads of the load, so that the calls compared below are those of the save alone.
  profile.Log().Clear();

  SaveSettings(state, profile);

  EXPECT_EQ(profile.Written(), kDefaultWrites);
  std::vector<std::string> expectedCalls;
  for (const auto& [key, text] : kDefaultWrites) {
    expectedCalls.push_back("WriteProfileString(Sondrik, " + key + ", " + text + ")");
  }
  EXPECT_EQ(profile.Calls(), expectedCalls);
}

// One failed write must not stop the rest: all twenty are attempted, and the save reports nothing
// to its caller.
TEST(SaveSettings, FailedWritesAreIgnoredAndEveryKeyIsStillTried) {
  RecordingProfile profile;
  profile.FailWrites(true);

  SaveSettings(ConverterState{}, profile);

  EXPECT_EQ(profile.Log().Matching("WriteProfileString(Sondrik, ").size(), 20u);
  EXPECT_TRUE(profile.Written().empty());
}

// A load takes only 1 as reversed, so a 5 written as it stands would come back as not reversed.
TEST(SaveSettings, AnyNonZeroReverseIsWrittenAsOne) {
  RecordingProfile profile;
  ConverterState state;
  state.XMove.Reverse = 5;

  SaveSettings(state, profile);

  // Ends the test if the key is missing, since the next line reads through the pointer.
  ASSERT_NE(profile.Find("Sondrik", "Xrev"), nullptr);
  EXPECT_EQ(*profile.Find("Sondrik", "Xrev"), "1");
}

// One row: the key holds stored; the field takes field, and a save writes written, which a
// later start reads back as the same field.
struct RoundTripRow {
  const char* name;
  const char* key;
  const char* stored;
  int field;
  const char* written;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const RoundTripRow& row, std::ostream* out) {
  *out << row.name;
}

class RoundTrip : public testing::TestWithParam<RoundTripRow> {};

// Each row goes from stored text to a state, from there into a second, empty profile, and into
// another state. The second state starts scrambled, so its values can only come from what was
// saved.
TEST_P(RoundTrip, KeepsTheSixteenBitValue) {
  const RoundTripRow& row = GetParam();
  RecordingProfile stored;
  stored.Set("Sondrik", row.key, row.stored);
  ConverterState loaded;
  LoadSettings(loaded, stored);
  RecordingProfile saved;
  SaveSettings(loaded, saved);
  ConverterState reloaded = Scrambled();
  LoadSettings(reloaded, saved);

  // One key is set in each row, so the other nineteen fields must hold their defaults.
  std::vector<int> expected = kDefaultSettingFields;
  expected[IndexOf(row.key)] = row.field;
  EXPECT_EQ(SettingFields(loaded), expected);
  ASSERT_NE(saved.Find("Sondrik", row.key), nullptr);
  EXPECT_EQ(*saved.Find("Sondrik", row.key), row.written);
  EXPECT_EQ(SettingFields(reloaded), expected);
}

// Numbers are kept as signed 16-bit text, so 40000 is written as 40000 - 65536 = -25536 and read
// back as 40000, while 57344 for a button becomes -8192. A channel is stored one higher than its
// field and cut to a byte: 0 gives -1, which is 255 and is written as 256, and 257 gives 256,
// which is 0 and is written as 1. Events and data keep their low byte: 0x1c0 becomes 0xc0 and 300
// becomes 300 - 256 = 44.
INSTANTIATE_TEST_SUITE_P(
    TrickyValues, RoundTrip,
    testing::Values(RoundTripRow{"ThresholdAbove32767", "Resolution", "40000", 40000, "-25536"},
                    RoundTripRow{"ThresholdWrittenNegative", "Resolution", "-25536", 40000,
                                 "-25536"},
                    RoundTripRow{"PeriodAbove32767", "Period", "50000", 50000, "-15536"},
                    RoundTripRow{"NegativeDown", "Adown", "-8192", -8192, "-8192"},
                    RoundTripRow{"HighestUp", "Aup", "8191", 8191, "8191"},
                    RoundTripRow{"DownFromUnsignedText", "Bdown", "57344", -8192, "-8192"},
                    RoundTripRow{"Channel16", "XChn", "16", 15, "16"},
                    RoundTripRow{"ChannelZeroWrapsInSixteenBits", "YChn", "0", 255, "256"},
                    RoundTripRow{"ChannelLowByte", "AChn", "257", 0, "1"},
                    RoundTripRow{"DecimalEvent", "Xmsg", "144", 0x90, "0x90"},
                    RoundTripRow{"kEventNone", "Ymsg", "0", 0, "0x0"},
                    RoundTripRow{"EventLowByte", "Bmsg", "0x1c0", 0xC0, "0xc0"},
                    RoundTripRow{"DataLowByte", "XData", "300", 44, "44"},
                    RoundTripRow{"ReverseTwoIsOff", "Xrev", "2", 0, "0"},
                    RoundTripRow{"ReverseMinusOneIsOff", "Xrev", "-1", 0, "0"},
                    RoundTripRow{"ReverseOneIsOn", "Xrev", "1", 1, "1"},
                    RoundTripRow{"ReverseOff", "Yrev", "0", 0, "0"},
                    RoundTripRow{"NotANumberGivesDefault", "Period", "fast", 50, "50"}),
    [](const testing::TestParamInfo<RoundTripRow>& info) { return info.param.name; });

TEST(LoadSettings, MissingKeyTakesItsDefaultWhileOthersKeepTheirs) {
  // Nineteen of the twenty keys: XData is left out and must come back as its default 1, not as the
  // scrambled 9.
  const Writes stored = {
      {"Resolution", "10"}, {"Period", "20"}, {"Xmsg", "0xc0"}, {"XChn", "3"},  {"Xrev", "1"},
      {"Ymsg", "0xa0"},     {"YChn", "4"},    {"YData", "5"},   {"Yrev", "0"},  {"Amsg", "0x90"},
      {"AChn", "5"},        {"AData", "60"},  {"Aup", "-1"},    {"Adown", "1"}, {"Bmsg", "0xd0"},
      {"BChn", "6"},        {"BData", "61"},  {"Bup", "2"},     {"Bdown", "3"},
  };
  RecordingProfile profile;
  for (const auto& [key, text] : stored) {
    // The section is stored in capitals, and the load still finds it.
    profile.Set("SONDRIK", key, text);
  }
  ConverterState state = Scrambled();

  LoadSettings(state, profile);

  EXPECT_EQ(SettingFields(state), (std::vector<int>{10,   20, 0xC0, 2,  1, 1,    0xA0, 3,  5, 0,
                                                    0x90, 4,  60,   -1, 1, 0xD0, 5,    61, 2, 3}));
}

}  // namespace

// A value the converter does not take as it is gets one line on standard error as it is read,
// naming the key, what it held and what is used instead; a value it takes as it is, none.
TEST(LoadSettings, SaysWhichChannelOrEventIsUsedOtherwise) {
  // One stored value and the exact text expected on standard error, which is empty for a value
  // taken as it is.
  struct Case {
    const char* key;
    const char* stored;
    std::string said;
  };
  const std::string channel = " is not a channel from 1 to 16; channel ";
  const std::string event =
      " is none of the events 0x0, 0x90, 0xa0, 0xb0, 0xc0, 0xd0, 0xe0; it sends nothing, as 0x0 "
      "does\n";
  // The channel named is the low four bits of the stored value less one, plus one. For -5 that is
  // -6, or 0xFA in a byte, whose low bits are 10, so channel 11; for 17 it is 16, whose low bits
  // are 0, so channel 1. The message shows the value after it was read as signed 16 bits, so 65535
  // appears as -1, and events are shown in hex even if stored in decimal. An event is judged by
  // its low byte: 0x180 is refused and 0x1c0 accepted.
  const Case cases[] = {
      {"XChn", "0", "velvix: win.ini: XChn=0" + channel + "16 is used instead\n"},
      {"YChn", "-5", "velvix: win.ini: YChn=-5" + channel + "11 is used instead\n"},
      {"AChn", "17", "velvix: win.ini: AChn=17" + channel + "1 is used instead\n"},
      {"BChn", "255", "velvix: win.ini: BChn=255" + channel + "15 is used instead\n"},
      {"XChn", "65535", "velvix: win.ini: XChn=-1" + channel + "15 is used instead\n"},
      {"XChn", "256", "velvix: win.ini: XChn=256" + channel + "16 is used instead\n"},
      {"Xmsg", "0xff", "velvix: win.ini: Xmsg=0xff" + event},
      {"Amsg", "0x95", "velvix: win.ini: Amsg=0x95" + event},
      {"Ymsg", "250", "velvix: win.ini: Ymsg=0xfa" + event},
      {"Bmsg", "0x180", "velvix: win.ini: Bmsg=0x180" + event},
      {"ZChn", "0", "velvix: win.ini: ZChn=0" + channel + "16 is used instead\n"},
      {"HatLmsg", "0xf8", "velvix: win.ini: HatLmsg=0xf8" + event},
      {"PChn", "33", "velvix: win.ini: PChn=33" + channel + "1 is used instead\n"},
      // Taken as they are.
      {"XChn", "1", ""},
      {"BChn", "16", ""},
      {"Xmsg", "0x0", ""},
      {"Xmsg", "144", ""},
      {"Bmsg", "0x1c0", ""},  // its low byte, Program
      {"Ymsg", "0xe0", ""},
      {"Adown", "-8192", ""},
      {"Period", "0", ""},  // the joystick driver's to refuse
      {"Resolution", "65535", ""},
  };
  for (const Case& c : cases) {
    // A new profile for each case, so no key of an earlier one can add a line.
    RecordingProfile profile;
    profile.Set("Sondrik", c.key, c.stored);
    ConverterState state;
    testing::internal::CaptureStderr();
    LoadSettings(state, profile);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.key << "=" << c.stored;
  }
}

TEST(LoadSettings, SaysEveryKeyUsedOtherwiseInKeyOrderAndKeepsTheirValues) {
  RecordingProfile profile;
  // Stored in another order than the keys have, to show that the lines follow the order of
  // reading.
  for (const auto& [key, text] : Writes{{"Bmsg", "0xff"}, {"XChn", "0"}, {"AChn", "-5"}}) {
    profile.Set("Sondrik", key, text);
  }
  ConverterState state;
  testing::internal::CaptureStderr();
  LoadSettings(state, profile);
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(said.substr(0, said.find('\n')),
            "velvix: win.ini: XChn=0 is not a channel from 1 to "
            "16; channel 16 is used instead");
  // One line for each of the three values, with none combined or repeated.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3);
  EXPECT_LT(said.find("AChn=-5"), said.find("Bmsg=0xff"));
  // The load reports such values but does not correct them. XChn=0 gives 0 - 1, which is 0xFF in a
  // byte, AChn=-5 gives 0xFA, and the event stays 0xFF; the state does not hold the channel that
  // the message names.
  EXPECT_EQ(state.XMove.Channel, 0xFF);
  EXPECT_EQ(state.AButton.Channel, 0xFA);
  EXPECT_EQ(state.BButton.Event, 0xFF);
}
