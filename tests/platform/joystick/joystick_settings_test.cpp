/*
 * Checks that joystick choices and calibrations survive being saved to an INI file and read back,
 * and that the text written is exactly what is expected. The fixture's tests save through the free
 * functions in mm, which take the path, then parse the file anew with Read(), so a value compared
 * has been through the disk. Tests that save twice pin down what a later save replaces, empties or
 * leaves alone. Two tables feed text straight to JoystickSettings, without a file, to cover
 * spelling, blanks and malformed values.
 */
#include "platform/mm/joystick/panel/joystick_settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/profile/ini_profile.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"

namespace {

using mm::AxisCalibration;
using mm::JoystickCalibration;
using mm::JoystickChoices;
using mm::JoystickIdentity;
using mm::JoystickSettings;

// Has no serial or node, so saving it alone writes only the Guid and Name keys.
const JoystickIdentity kPad{"03000000c82d00000631000000010000", "8BitDo Pro 2"};
// The three numbers of each axis differ, and so do the two axes, so a swapped number or axis would
// show in the comparison.
const JoystickCalibration kCalibration{.x = AxisCalibration{1200, 33100, 64535},
                                       .y = AxisCalibration{800, 32900, 65535},
                                       .deadZone = 400};

TEST(JoystickSettingsPath, IsBesideTheProfile) {
  // The path depends on this variable; a fixed value keeps the expected path the same on every
  // machine.
  const ScopedEnvVar config("XDG_CONFIG_HOME", "/scratch/config");
  EXPECT_EQ(mm::JoystickSettingsPath(), "/scratch/config/velvix/joystick.ini");
  EXPECT_EQ(mm::JoystickSettingsPath().parent_path(), profile::DefaultProfilePath().parent_path());
}

class JoystickSettingsFileTest : public testing::Test {
 protected:
  // Parses the file again at each call, so a test sees the effect of the save just before it and
  // not an earlier copy.
  JoystickSettings Read() const { return JoystickSettings::Read(path_); }

  ScratchFolder dir_;
  // Uses dir_, so it must be declared after it: members are initialised in order of declaration.
  // Nothing here creates the velvix folder, and most tests save at once, so the save functions
  // have to create it.
  const std::filesystem::path path_ = dir_ / "velvix" / "joystick.ini";
};

// A file that does not exist reads as empty settings, not as an error.
TEST_F(JoystickSettingsFileTest, AMissingFileChoosesAndCalibratesNothing) {
  EXPECT_EQ(Read().Joystick1(), std::nullopt);
  EXPECT_EQ(Read().CalibrationOf(kPad.guid), std::nullopt);
}

TEST_F(JoystickSettingsFileTest, KeepsTheChoiceOfJoystick1) {
  ASSERT_TRUE(mm::SaveJoystick1(path_, kPad));
  EXPECT_EQ(Read().Joystick1(), kPad);

  const JoystickIdentity other{"03000000aaaa00000001000000000000", "Other pad"};
  ASSERT_TRUE(mm::SaveJoystick1(path_, other));
  EXPECT_EQ(Read().Joystick1(), other);
}

TEST_F(JoystickSettingsFileTest, KeepsACalibrationPerDevice) {
  const JoystickIdentity other{"03000000aaaa00000001000000000000", "Other pad"};
  // The y axis is left uncalibrated and has to come back as empty, not as three zeros.
  const JoystickCalibration otherCalibration{.x = AxisCalibration{0, 100, 200}, .y = std::nullopt};
  ASSERT_TRUE(mm::SaveCalibration(path_, kPad, kCalibration));
  ASSERT_TRUE(mm::SaveCalibration(path_, other, otherCalibration));

  EXPECT_EQ(Read().CalibrationOf(kPad.guid), kCalibration);
  EXPECT_EQ(Read().CalibrationOf(other.guid), otherCalibration);
  // Saving a calibration does not choose the device as joystick 1.
  EXPECT_EQ(Read().Joystick1(), std::nullopt);
}

TEST_F(JoystickSettingsFileTest, WritesReadableSections) {
  ASSERT_TRUE(mm::SaveJoystick1(path_, kPad));
  ASSERT_TRUE(mm::SaveCalibration(path_, kPad, kCalibration));

  // The comparison is byte for byte, so the order of sections and keys and the lack of blank lines
  // are part of what is tested.
  EXPECT_EQ(ReadBytes(path_),
            "[Joystick1]\n"
            "Guid=03000000c82d00000631000000010000\n"
            "Name=8BitDo Pro 2\n"
            "[Calibration 03000000c82d00000631000000010000]\n"
            "Name=8BitDo Pro 2\n"
            "X=1200 33100 64535\n"
            "Y=800 32900 65535\n"
            "DeadZone=400\n");
}

TEST_F(JoystickSettingsFileTest, ResetToRawRemovesOnlyThatDevicesCalibration) {
  const JoystickIdentity other{"03000000aaaa00000001000000000000", "Other pad"};
  ASSERT_TRUE(mm::SaveCalibration(path_, kPad, kCalibration));
  ASSERT_TRUE(mm::SaveCalibration(path_, other, kCalibration));
  // Both devices hold the same calibration, so only the GUID in the section name can decide which
  // one is emptied.
  ASSERT_TRUE(mm::ResetCalibration(path_, kPad));

  EXPECT_EQ(Read().CalibrationOf(kPad.guid), std::nullopt);
  EXPECT_EQ(Read().CalibrationOf(other.guid), kCalibration);
}

TEST_F(JoystickSettingsFileTest, ChangesTheDeadZoneAlone) {
  ASSERT_TRUE(mm::SaveCalibration(path_, kPad, kCalibration));
  ASSERT_TRUE(mm::SaveDeadZone(path_, kPad, 1000));

  // Only the dead zone goes from 400 to 1000; the axes must still equal what the first save wrote.
  JoystickCalibration expected = kCalibration;
  expected.deadZone = 1000;
  EXPECT_EQ(Read().CalibrationOf(kPad.guid), expected);
}

TEST_F(JoystickSettingsFileTest, KeepsWhatTheUserWroteBesideIt) {
  // The test writes this file itself, so it has to make the folder first.
  std::filesystem::create_directories(path_.parent_path());
  WriteBytes(path_, "; my pads\n[Joystick1]\nName=Old pad\n");
  ASSERT_TRUE(mm::SaveJoystick1(path_, kPad));

  // Name is replaced where it stood and the missing Guid is added after it, so the order is the
  // reverse of a fresh file. The comment line stays.
  EXPECT_EQ(ReadBytes(path_),
            "; my pads\n[Joystick1]\nName=8BitDo Pro 2\nGuid=" + kPad.guid + "\n");
}

// The twins share GUID and name. The first also has a serial, while the second has an empty one
// and differs by its node.
const JoystickIdentity kTwin1{kPad.guid, kPad.name, "E4:17:D8:2A:01:93", "/dev/input/event17"};
const JoystickIdentity kTwin2{kPad.guid, kPad.name, "", "/dev/input/event19"};
const JoystickIdentity kStick{"030000006d0400001dc2000014400000", "Logitech Extreme 3D"};

TEST_F(JoystickSettingsFileTest, KeepsAChoiceForEachJoystickWithWhatTellsItApart) {
  // The position in the list gives the section number: the empty second entry writes no
  // [Joystick2], and the third goes to [Joystick3]. An empty serial writes no Serial line when the
  // section is new.
  ASSERT_TRUE(mm::SaveChoices(path_, {kTwin1, std::nullopt, kTwin2, kStick}));

  EXPECT_EQ(Read().Choices(), (JoystickChoices{kTwin1, std::nullopt, kTwin2, kStick}));
  EXPECT_EQ(Read().Joystick1(), kTwin1);
  EXPECT_EQ(ReadBytes(path_),
            "[Joystick1]\n"
            "Guid=03000000c82d00000631000000010000\n"
            "Name=8BitDo Pro 2\n"
            "Serial=E4:17:D8:2A:01:93\n"
            "Path=/dev/input/event17\n"
            "[Joystick3]\n"
            "Guid=03000000c82d00000631000000010000\n"
            "Name=8BitDo Pro 2\n"
            "Path=/dev/input/event19\n"
            "[Joystick4]\n"
            "Guid=030000006d0400001dc2000014400000\n"
            "Name=Logitech Extreme 3D\n");
}

// A choice cleared or given a device that SDL knows less of keeps no old serial or node, which
// would find another pad.
TEST_F(JoystickSettingsFileTest, AChoiceMadeAgainKeepsNothingOfTheOldOne) {
  ASSERT_TRUE(mm::SaveChoices(path_, {kTwin1, kTwin1}));
  // The first save left a serial and node in both sections. This one has to overwrite them with
  // empty values, since keys already in the file are emptied and not removed.
  ASSERT_TRUE(mm::SaveChoices(path_, {kPad, std::nullopt}));

  EXPECT_EQ(Read().Choices(), (JoystickChoices{kPad}));
  EXPECT_EQ(ReadBytes(path_),
            "[Joystick1]\nGuid=03000000c82d00000631000000010000\nName=8BitDo Pro 2\n"
            "Serial=\nPath=\n"
            "[Joystick2]\nGuid=\nName=\nSerial=\nPath=\n");
}

// A device whose name cannot stand in the file changes nothing, not even the other joysticks'.
TEST_F(JoystickSettingsFileTest, SavesEveryChoiceOrNone) {
  ASSERT_TRUE(mm::SaveChoices(path_, {kPad}));
  const std::string before = ReadBytes(path_);
  // A line break would end the Name line in the file and turn the rest into a line of its own.
  const JoystickIdentity broken{kStick.guid, "Two\nlines"};

  // The good choice comes first on purpose: a save that wrote entry by entry would have changed
  // joystick 1 before it met the broken one.
  EXPECT_FALSE(mm::SaveChoices(path_, {kStick, broken}));
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_FALSE(mm::SaveJoystick1(path_, broken));
  EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(JoystickSettingsFileTest, SavingJoystick1LeavesTheOthersAlone) {
  ASSERT_TRUE(mm::SaveChoices(path_, {kPad, kStick}));
  // The new choice has the same GUID and name as the old one, so only its node shows that joystick
  // 1 was replaced.
  ASSERT_TRUE(mm::SaveJoystick1(path_, kTwin2));

  EXPECT_EQ(Read().Choices(), (JoystickChoices{kTwin2, kStick}));
}

struct ChoiceTextCase {
  const char* what;
  const char* text;
  // Entries left out at the end are empty choices, so {} expects none for any joystick.
  JoystickChoices choices;
};

void PrintTo(const ChoiceTextCase& row, std::ostream* out) {
  *out << row.what;
}

class ChoiceTextTest : public testing::TestWithParam<ChoiceTextCase> {};

TEST_P(ChoiceTextTest, ReadsEachJoysticksChoice) {
  const ChoiceTextCase& row = GetParam();
  EXPECT_EQ(JoystickSettings(row.text).Choices(), row.choices);
}

// A GUID or a name is enough to make a choice; a serial or node is not. Section and key names
// match in either case, but the GUID's value keeps the case it was written in. Sections numbered 0
// and 5 fall outside the four joysticks and are ignored.
const ChoiceTextCase kChoiceTexts[] = {
    {"nothing", "", {}},
    // What the panel wrote before it knew more than joystick 1, GUIDs and names.
    {"a file of joystick 1 alone",
     "[Joystick1]\nGuid=03000000c82d00000631000000010000\nName=8BitDo Pro 2\n"
     "[Calibration 03000000c82d00000631000000010000]\nX=1 2 3\n",
     {kPad}},
    {"a name alone",
     "[Joystick2]\nName=8BitDo Pro 2\n",
     {std::nullopt, JoystickIdentity{"", kPad.name}}},
    {"a GUID alone, of either case, in a section of either case",
     "[joystick3]\nguid=03000000C82D00000631000000010000\n",
     {std::nullopt, std::nullopt, JoystickIdentity{"03000000C82D00000631000000010000", ""}}},
    {"a serial and node without a GUID or name choose nothing",
     "[Joystick4]\nSerial=1\nPath=/dev/input/event1\n",
     {}},
    {"emptied", "[Joystick1]\nGuid=\nName=\nSerial=\nPath=\n", {}},
    {"blanks around the values",
     "[Joystick2]\nGuid = 03000000c82d00000631000000010000 \n"
     "Name=  8BitDo Pro 2\nSerial= E4:17:D8:2A:01:93\nPath=/dev/input/event17  \n",
     {std::nullopt, kTwin1}},
    {"no fifth joystick", "[Joystick5]\nName=8BitDo Pro 2\n[Joystick0]\nName=8BitDo Pro 2\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ChoiceTextTest, testing::ValuesIn(kChoiceTexts));

// A gamepad's triggers (Z, V) calibrated beside its left stick; R and U left raw.
TEST_F(JoystickSettingsFileTest, KeepsTheFurtherAxesOnlyOnceOneIsCalibrated) {
  JoystickCalibration gamepad = kCalibration;
  // The entries stand for Z, R, U and V in that order, so the first and last are set here.
  gamepad.moreAxes = {AxisCalibration{0, 0, 65535}, std::nullopt, std::nullopt,
                      AxisCalibration{100, 200, 65000}};
  ASSERT_TRUE(mm::SaveCalibration(path_, kPad, gamepad));

  EXPECT_EQ(Read().CalibrationOf(kPad.guid), gamepad);
  // R and U have no line at all, and DeadZone still comes after the further axes.
  EXPECT_EQ(ReadBytes(path_),
            "[Calibration 03000000c82d00000631000000010000]\n"
            "Name=8BitDo Pro 2\nX=1200 33100 64535\nY=800 32900 65535\nZ=0 0 65535\n"
            "V=100 200 65000\nDeadZone=400\n");

  // Calibrated again without them, the old values go; keys never written stay out.
  ASSERT_TRUE(mm::SaveCalibration(path_, kPad, kCalibration));
  EXPECT_EQ(Read().CalibrationOf(kPad.guid), kCalibration);
  EXPECT_EQ(ReadBytes(path_),
            "[Calibration 03000000c82d00000631000000010000]\n"
            "Name=8BitDo Pro 2\nX=1200 33100 64535\nY=800 32900 65535\nZ=\nV=\n"
            "DeadZone=400\n");

  // Starts from a section whose Z and V are present but empty, fills them again, then checks that
  // a reset clears the further axes along with X and Y.
  ASSERT_TRUE(mm::SaveCalibration(path_, kPad, gamepad));
  ASSERT_TRUE(mm::ResetCalibration(path_, kPad));
  EXPECT_EQ(Read().CalibrationOf(kPad.guid), std::nullopt);
}

struct TextCase {
  const char* what;
  const char* text;
  // Empty when no axis in the section could be read, even if the section exists.
  std::optional<JoystickCalibration> calibration;
};

void PrintTo(const TextCase& row, std::ostream* out) {
  *out << row.what;
}

class CalibrationTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CalibrationTextTest, ReadsTheAxesThatHoldThreeNumbers) {
  const TextCase& row = GetParam();
  // The short GUID is simply compared with the one in the section name, so [Calibration 0301] does
  // not match.
  EXPECT_EQ(JoystickSettings(row.text).CalibrationOf("0300"), row.calibration);
}

// An axis counts only with exactly three numbers, decimal or hexadecimal: 0x10 0x20 0x30 gives 16,
// 32, 48. Otherwise that axis is empty and the others still count, so X= beside Y=4 5 6 keeps Y.
// One further axis alone is enough for a calibration. In the expected values the dead zone stands
// third, before the list of further axes.
const TextCase kTexts[] = {
    {"both axes", "[Calibration 0300]\nX=1 2 3\nY=4 5 6\nDeadZone=7\n",
     JoystickCalibration{AxisCalibration{1, 2, 3}, AxisCalibration{4, 5, 6}, 7}},
    {"without a dead zone", "[Calibration 0300]\nX=1 2 3\n",
     JoystickCalibration{AxisCalibration{1, 2, 3}, std::nullopt, 0}},
    {"hexadecimal and spaces", "[calibration 0300]\n x = 0x10  0x20\t0x30 \n",
     JoystickCalibration{AxisCalibration{16, 32, 48}, std::nullopt, 0}},
    {"an empty axis", "[Calibration 0300]\nX=\nY=4 5 6\n",
     JoystickCalibration{std::nullopt, AxisCalibration{4, 5, 6}, 0}},
    {"two numbers", "[Calibration 0300]\nX=1 2\n", std::nullopt},
    {"four numbers", "[Calibration 0300]\nX=1 2 3 4\n", std::nullopt},
    {"a word", "[Calibration 0300]\nX=1 two 3\n", std::nullopt},
    {"emptied by a reset", "[Calibration 0300]\nX=\nY=\nDeadZone=\n", std::nullopt},
    {"another device's", "[Calibration 0301]\nX=1 2 3\n", std::nullopt},
    {"a trigger alone", "[Calibration 0300]\nZ=0 0 65535\nDeadZone=9\n",
     JoystickCalibration{std::nullopt, std::nullopt, 9, {AxisCalibration{0, 0, 65535}}}},
    {"every axis", "[Calibration 0300]\nX=1 2 3\nY=4 5 6\nZ=7 8 9\nR=10 11 12\nU=\nV=13 14 15\n",
     JoystickCalibration{AxisCalibration{1, 2, 3},
                         AxisCalibration{4, 5, 6},
                         0,
                         {AxisCalibration{7, 8, 9}, AxisCalibration{10, 11, 12}, std::nullopt,
                          AxisCalibration{13, 14, 15}}}},
    {"further axes emptied by a reset", "[Calibration 0300]\nX=\nY=\nZ=\nV=\nDeadZone=\n",
     std::nullopt},
};

// The name Texts is used for the choice table too; the fixture's name is part of the full test
// name, so the two do not clash.
INSTANTIATE_TEST_SUITE_P(Texts, CalibrationTextTest, testing::ValuesIn(kTexts));

}  // namespace
