// The keys of the axes' shapes: "XLow" to "VFine" in section "Sondrik", each read only when the
// profile holds it and written only when its field is not at its default or the profile holds
// it already.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/axis_shape.h"
#include "platform/profile/ini_profile.h"
#include "settings/settings.h"
#include "tests/fakes/recording_profile.h"
#include "tests/settings/setting_fields.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using Writes = std::vector<std::pair<std::string, std::string>>;

// The writes after the twenty, which every save makes.
Writes LaterWrites(const RecordingProfile& profile) {
  const Writes& written = profile.Written();
  return written.size() > 20 ? Writes(written.begin() + 20, written.end()) : Writes{};
}

TEST(ShapeSettings, AnEmptyProfileLeavesEveryShapeAtItsDefault) {
  RecordingProfile profile;
  ConverterState state;
  state.Shaping.Shapes[1] = {.Low = 3, .Curve = 20, .Fine = true};

  LoadSettings(state, profile);
  SaveSettings(state, profile);

  EXPECT_THAT(state.Shaping.Shapes, Each(AxisShape{}));
  EXPECT_EQ(profile.Written().size(), 20u) << "the twenty keys and nothing else";
}

// Exactly the fields that differ from their defaults, axis by axis in the order X, Y, Z, R, U,
// V and each axis's keys in their order, after the extra controls' keys.
TEST(ShapeSettings, ExactlyTheChangedFieldsAreWritten) {
  RecordingProfile profile;
  ConverterState state;
  state.Extra.Axes[0] = {kEventController, 0, 11, 0};
  state.Shaping.Shapes[2] = {.Low = 20, .High = 100, .Mode = AxisMode::FromCentre};  // Z
  state.Shaping.Shapes[1] = {.Dead = 2000, .Curve = -30, .Fine = true};              // Y
  state.Shaping.Shapes[5] = {.Low = 0, .Edge = 500, .Mode = AxisMode::Split, .Data2 = 74};

  SaveSettings(state, profile);

  EXPECT_EQ(LaterWrites(profile), (Writes{{"Zmsg", "0xb0"},
                                          {"ZChn", "1"},
                                          {"ZData", "11"},
                                          {"Zrev", "0"},
                                          {"YDead", "2000"},
                                          {"YCurve", "-30"},
                                          {"YFine", "1"},
                                          {"ZLow", "20"},
                                          {"ZHigh", "100"},
                                          {"ZMode", "1"},
                                          {"VLow", "0"},
                                          {"VEdge", "500"},
                                          {"VMode", "2"},
                                          {"VData2", "74"}}));
}

// Set back to its default, a key the profile holds is written as the default, so the old value
// does not return; the axis's other keys are not added.
TEST(ShapeSettings, KeysTheProfileHoldsAreWrittenAlsoAtTheirDefault) {
  RecordingProfile profile;
  profile.Set("Sondrik", "XCurve", "40");
  profile.Set("sondrik", "xhigh", "90");

  ConverterState state;
  LoadSettings(state, profile);
  EXPECT_EQ(state.Shaping.Shapes[0], (AxisShape{.High = 90, .Curve = 40}));
  state.Shaping.Shapes[0] = {};
  SaveSettings(state, profile);

  EXPECT_EQ(LaterWrites(profile), (Writes{{"XHigh", "-1"}, {"XCurve", "0"}}));
}

TEST(ShapeSettings, OnlyTheKeysTheProfileHoldsAreRead) {
  RecordingProfile profile;
  profile.Set("Sondrik", "UFine", "1");
  profile.Set("Sondrik", "XLow", "5");

  ConverterState state;
  LoadSettings(state, profile);

  const auto calls = profile.Calls();
  EXPECT_THAT(
      std::vector<std::string>(calls.begin() + 20, calls.end()),
      ElementsAre("GetProfileInt(Sondrik, XLow, 65535)", "GetProfileInt(Sondrik, UFine, 0)"));
  EXPECT_EQ(state.Shaping.Shapes[0], (AxisShape{.Low = 5}));
  EXPECT_EQ(state.Shaping.Shapes[4], (AxisShape{.Fine = true}));
  EXPECT_EQ(SettingFields(state), kDefaultSettingFields);
}

// One row: a key holds stored; the shape takes field's value, the save writes written, and the
// next start reads it back as the same value.
struct ShapeKeyRow {
  const char* name;
  const char* key;
  const char* stored;
  std::size_t axis;
  AxisShape shape;
  const char* written;
};

void PrintTo(const ShapeKeyRow& row, std::ostream* out) {
  *out << row.name;
}

class ShapeKeyRoundTrip : public testing::TestWithParam<ShapeKeyRow> {};

TEST_P(ShapeKeyRoundTrip, KeepsTheValue) {
  const ShapeKeyRow& row = GetParam();
  RecordingProfile profile;
  profile.Set("Sondrik", row.key, row.stored);
  ConverterState loaded;
  LoadSettings(loaded, profile);
  SaveSettings(loaded, profile);
  ConverterState reloaded;
  LoadSettings(reloaded, profile);

  EXPECT_EQ(loaded.Shaping.Shapes[row.axis], row.shape);
  EXPECT_EQ(*profile.Find("Sondrik", row.key), row.written);
  EXPECT_EQ(reloaded.Shaping.Shapes, loaded.Shaping.Shapes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShapeKeyRoundTrip,
    testing::Values(ShapeKeyRow{"Low", "XLow", "20", 0, {.Low = 20}, "20"},
                    ShapeKeyRow{"LowZeroIsSet", "XLow", "0", 0, {.Low = 0}, "0"},
                    ShapeKeyRow{"HighFourteenBit", "YHigh", "12000", 1, {.High = 12000}, "12000"},
                    ShapeKeyRow{"HighMinusOneIsTheKindsEnd", "YHigh", "-1", 1, {}, "-1"},
                    ShapeKeyRow{"HighNotANumberIsTheKindsEnd", "YHigh", "fast", 1, {}, "-1"},
                    ShapeKeyRow{"LowNegativeStays", "ZLow", "-5", 2, {.Low = -5}, "-5"},
                    ShapeKeyRow{"Dead", "RDead", "2000", 3, {.Dead = 2000}, "2000"},
                    ShapeKeyRow{"DeadBeyond32767", "RDead", "40000", 3, {.Dead = 40000}, "-25536"},
                    ShapeKeyRow{"EdgeNegativeIsUnsigned", "UEdge", "-5", 4, {.Edge = 65531}, "-5"},
                    ShapeKeyRow{"Curve", "VCurve", "-30", 5, {.Curve = -30}, "-30"},
                    ShapeKeyRow{"CurveBeyond100", "VCurve", "150", 5, {.Curve = 150}, "150"},
                    ShapeKeyRow{
                        "ModeFromTheCentre", "XMode", "1", 0, {.Mode = AxisMode::FromCentre}, "1"},
                    ShapeKeyRow{"ModeSplit", "XMode", "2", 0, {.Mode = AxisMode::Split}, "2"},
                    ShapeKeyRow{"ModeUnknown", "XMode", "7", 0, {.Mode = AxisMode{7}}, "7"},
                    ShapeKeyRow{"Data2LowByte", "YData2", "300", 1, {.Data2 = 44}, "44"},
                    ShapeKeyRow{"Fine", "ZFine", "1", 2, {.Fine = true}, "1"},
                    ShapeKeyRow{"FineTwoIsOff", "ZFine", "2", 2, {}, "0"}),
    [](const testing::TestParamInfo<ShapeKeyRow>& info) { return info.param.name; });

// A hand-edited value beyond a field's range acts as the nearest end of the range, at every
// position.
TEST(ShapeSettings, OutOfRangeValuesActAsTheNearestEndOfTheirRange) {
  RecordingProfile profile;
  profile.Set("Sondrik", "XLow", "-5");
  profile.Set("Sondrik", "XHigh", "500");
  profile.Set("Sondrik", "XDead", "40000");
  profile.Set("Sondrik", "YCurve", "150");
  profile.Set("Sondrik", "YEdge", "-1");
  profile.Set("Sondrik", "YMode", "9");
  ConverterState state;
  LoadSettings(state, profile);

  const AxisShape nearestX{.Low = 0, .High = 127, .Dead = 32767};
  const AxisShape nearestY{.Edge = 32767, .Curve = 100};
  for (std::uint32_t p = 0; p <= 65535; p += 7) {
    const auto position = static_cast<std::uint16_t>(p);
    ASSERT_EQ(ShapeMove(position, state.XMove, state.Shaping.Shapes[0]),
              ShapeMove(position, state.XMove, nearestX))
        << p;
    ASSERT_EQ(ShapeMove(position, state.YMove, state.Shaping.Shapes[1]),
              ShapeMove(position, state.YMove, nearestY))
        << p;
  }
}

// The file a first start's close leaves, as a user has edited it since: CRLF line ends, a
// comment, and shape keys of their own among the twenty.
const std::string kShapedProfile =
    "; synths\r\n"
    "[Sondrik]\r\n"
    "Resolution=0\r\nPeriod=50\r\nXmsg=0xb0\r\nXChn=1\r\nXData=1\r\nXrev=0\r\n"
    "XMode=1\r\n"
    "Ymsg=0xe0\r\nYChn=1\r\nYData=0\r\nYrev=1\r\nAmsg=0xb0\r\nAChn=1\r\nAData=64\r\nAup=0\r\n"
    "Adown=127\r\nBmsg=0xb0\r\nBChn=1\r\nBData=64\r\nBup=0\r\nBdown=127\r\n"
    "; my curve\r\n"
    "YCurve=50\r\nYDead=1500\r\n";

TEST(ShapeSettingsInIniFile, AShapedProfileRoundTripsByteForByte) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, kShapedProfile);
  profile::IniProfile ini(file);
  ConverterState state;

  LoadSettings(state, ini);
  SaveSettings(state, ini);
  ini.Commit();

  EXPECT_EQ(state.Shaping.Shapes[0], (AxisShape{.Mode = AxisMode::FromCentre}));
  EXPECT_EQ(state.Shaping.Shapes[1], (AxisShape{.Dead = 1500, .Curve = 50}));
  EXPECT_EQ(ReadBytes(file), kShapedProfile);
}

TEST(ShapeSettingsInIniFile, ANewShapeKeyIsAddedAtTheEndOfTheSection) {
  ScratchFolder scratch;
  const std::filesystem::path file = scratch / "win.ini";
  WriteBytes(file, kShapedProfile);
  {
    profile::IniProfile ini(file);
    ConverterState state;
    LoadSettings(state, ini);
    state.Shaping.Shapes[1].Fine = true;
    SaveSettings(state, ini);
  }
  EXPECT_EQ(ReadBytes(file), kShapedProfile + "YFine=1\r\n");
}

}  // namespace
