/*
 * Keeps two kinds of record in one INI file: the device chosen for each joystick, and the axis
 * calibration and dead zone of each GUID. Read takes in the whole text once, and the lookups
 * search that text, so an object read earlier does not see a later save. The save functions each
 * open the file anew, write their keys and finish with a single Commit. A record is removed by
 * emptying its keys, which the lookups treat like missing ones.
 */
#include "platform/mm/joystick/panel/joystick_settings.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "platform/profile/atomic_file.h"
#include "platform/profile/ini_profile.h"
#include "platform/profile/ini_text.h"
#include "platform/profile/profile_number.h"

namespace mm {
namespace {

constexpr const char* kGuid = "Guid";
constexpr const char* kName = "Name";
constexpr const char* kSerial = "Serial";
constexpr const char* kPath = "Path";
constexpr const char* kX = "X";
constexpr const char* kY = "Y";
constexpr const char* kDeadZone = "DeadZone";
// In the order of JoystickCalibration::moreAxes: the same index is used for both, so they must
// change together.
constexpr const char* kMoreAxes[] = {"Z", "R", "U", "V"};

std::string ChoiceSection(std::size_t joyId) {
  // Sections count from 1 while joyId counts from 0, so joyId 0 is kept under "Joystick1".
  return "Joystick" + std::to_string(joyId + 1);
}

std::string CalibrationSection(std::string_view guid) {
  // The section depends on the GUID alone, so two pads of one model share one calibration.
  return "Calibration " + std::string(guid);
}

std::optional<AxisCalibration> ParseAxis(std::optional<std::string_view> value) {
  if (!value) {
    return std::nullopt;
  }
  std::istringstream words{std::string(*value)};
  std::string min, rest, max, extra;
  // Exactly three words are accepted, in the order min, rest, max, as AxisText writes them. "0
  // 32768 65535" is read; "0 32768" and a text with a fourth word give no calibration, and neither
  // does the empty text of a cleared axis.
  if (!(words >> min >> rest >> max) || words >> extra) {
    return std::nullopt;
  }
  const auto minimum = profile::ParseProfileNumber(min);
  const auto resting = profile::ParseProfileNumber(rest);
  const auto maximum = profile::ParseProfileNumber(max);
  if (!minimum || !resting || !maximum) {
    return std::nullopt;
  }
  return AxisCalibration{.min = *minimum, .rest = *resting, .max = *maximum};
}

std::string AxisText(const std::optional<AxisCalibration>& axis) {
  if (!axis) {
    return "";
  }
  // Three 16-bit numbers need at most 15 digits, two spaces and the terminator, 18 bytes in all.
  char text[32];
  std::snprintf(text, sizeof text, "%u %u %u", axis->min, axis->rest, axis->max);
  return text;
}

bool Holds(const std::vector<std::string>& keys, const char* key) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& held) { return profile::SameName(held, key); });
}

// Writes the further axes' keys: those calibrated, and those the file holds already (so that an
// old calibration does not outlive a new one); a device with two axes keeps a file of X and Y.
bool SaveMoreAxes(profile::IniProfile& file, const std::string& section,
                  const JoystickCalibration& calibration) {
  const std::vector<std::string> keys = file.GetProfileKeyNames(section);
  for (std::size_t axis = 0; axis < std::size(kMoreAxes); ++axis) {
    const auto& axisCalibration = calibration.moreAxes[axis];
    // An uncalibrated axis gives an empty text, so a key already in the file is emptied, and one
    // that is not there is not added.
    if ((axisCalibration || Holds(keys, kMoreAxes[axis])) &&
        !file.WriteProfileString(section, kMoreAxes[axis], AxisText(axisCalibration))) {
      return false;
    }
  }
  return true;
}

// The keys of a choice: Guid and Name always; Serial and Path where known, or emptied where the
// file holds an old one. Without a device, only the keys the file holds, emptied.
std::vector<profile::IniEdit> ChoiceEdits(profile::IniProfile& file, std::size_t joyId,
                                          const std::optional<JoystickIdentity>& device) {
  const std::string section = ChoiceSection(joyId);
  const std::vector<std::string> held = file.GetProfileKeyNames(section);
  // Without a device all four values are empty, so the loop below emits an edit only for a key the
  // file already holds. This copy must outlive keys, which points into it.
  const JoystickIdentity written = device.value_or(JoystickIdentity{});
  const std::pair<const char*, const std::string*> keys[] = {{kGuid, &written.guid},
                                                             {kName, &written.name},
                                                             {kSerial, &written.serial},
                                                             {kPath, &written.path}};
  std::vector<profile::IniEdit> edits;
  for (const auto& [key, value] : keys) {
    // This compares pointers, not text; it works because the table above holds these same
    // constants.
    const bool always = device && (key == kGuid || key == kName);
    if (always || !value->empty() || Holds(held, key)) {
      edits.push_back({section, key, *value});
    }
  }
  return edits;
}

// Every edit or none: each is checked before the first is made, since what is pending would be
// saved with the file however the rest went.
bool SaveEdits(profile::IniProfile& file, const std::filesystem::path& path,
               const std::vector<profile::IniEdit>& edits) {
  const auto storable = [](const profile::IniEdit& edit) {
    return profile::CanStore(edit.section, edit.key, edit.value);
  };
  if (!std::all_of(edits.begin(), edits.end(), storable)) {
    std::fprintf(stderr, "velvix: %s: a device's name cannot be kept in the file\n", path.c_str());
    return false;
  }
  for (const profile::IniEdit& edit : edits) {
    file.WriteProfileString(edit.section, edit.key, edit.value);
  }
  return file.Commit();
}

}  // namespace

std::filesystem::path JoystickSettingsPath() {
  return profile::DefaultProfilePath().parent_path() / "joystick.ini";
}

JoystickSettings JoystickSettings::Read(const std::filesystem::path& path) {
  profile::FileText file;
  // A file that cannot be read gives empty settings, so nothing is chosen and every axis is
  // uncalibrated.
  if (profile::ReadRegularFile(path, file) != 0) {
    return {};
  }
  return JoystickSettings(std::move(file.text));
}

std::optional<JoystickIdentity> JoystickSettings::Choice(std::size_t joyId) const {
  const std::string section = ChoiceSection(joyId);
  const auto value = [&](const char* key) {
    // A missing key and an emptied one both read as empty, which is how a cleared choice comes to
    // be no choice.
    return std::string(profile::FindIniValue(text_, section, key).value_or(""));
  };
  JoystickIdentity device{
      .guid = value(kGuid), .name = value(kName), .serial = value(kSerial), .path = value(kPath)};
  // A serial or path alone is not enough, since MatchOf uses them only once the GUIDs agree.
  if (device.guid.empty() && device.name.empty()) {
    return std::nullopt;  // nothing to find it by
  }
  return device;
}

JoystickChoices JoystickSettings::Choices() const {
  JoystickChoices choices;
  for (std::size_t joyId = 0; joyId < choices.size(); ++joyId) {
    choices[joyId] = Choice(joyId);
  }
  return choices;
}

std::optional<JoystickCalibration> JoystickSettings::CalibrationOf(std::string_view guid) const {
  const std::string section = CalibrationSection(guid);
  JoystickCalibration calibration{.x = ParseAxis(profile::FindIniValue(text_, section, kX)),
                                  .y = ParseAxis(profile::FindIniValue(text_, section, kY))};
  for (std::size_t axis = 0; axis < std::size(kMoreAxes); ++axis) {
    calibration.moreAxes[axis] = ParseAxis(profile::FindIniValue(text_, section, kMoreAxes[axis]));
  }
  const auto calibrated = [](const auto& axis) { return axis.has_value(); };
  // At least one readable axis is needed: a section with only a dead zone, or one that was reset,
  // counts as no calibration.
  if (!calibration.x && !calibration.y &&
      std::none_of(calibration.moreAxes.begin(), calibration.moreAxes.end(), calibrated)) {
    return std::nullopt;
  }
  const auto deadZone = profile::FindIniValue(text_, section, kDeadZone);
  // A missing or unreadable dead zone becomes 0 and leaves the axes in force.
  calibration.deadZone = profile::ParseProfileNumber(deadZone.value_or("")).value_or(0);
  return calibration;
}

bool SaveJoystick1(const std::filesystem::path& path, const JoystickIdentity& device) {
  profile::IniProfile file(path);
  // A device is given here, so Guid and Name are written even when empty, while an old Serial or
  // Path the new device lacks is emptied. The other joysticks' sections are left alone.
  return SaveEdits(file, path, ChoiceEdits(file, JOYSTICKID1, device));
}

bool SaveChoices(const std::filesystem::path& path, const JoystickChoices& choices) {
  profile::IniProfile file(path);
  std::vector<profile::IniEdit> edits;
  // The edits of all joysticks are gathered before any is made, so one name that cannot be stored
  // makes SaveEdits refuse the whole set, not just that joystick's part.
  for (std::size_t joyId = 0; joyId < choices.size(); ++joyId) {
    const std::vector<profile::IniEdit> choice = ChoiceEdits(file, joyId, choices[joyId]);
    edits.insert(edits.end(), choice.begin(), choice.end());
  }
  return SaveEdits(file, path, edits);
}

bool SaveCalibration(const std::filesystem::path& path, const JoystickIdentity& device,
                     const JoystickCalibration& calibration) {
  profile::IniProfile file(path);
  const std::string section = CalibrationSection(device.guid);
  // The name is written for this section but CalibrationOf does not read it. X and Y are written
  // even when uncalibrated, then as empty values, so that no earlier record of them remains.
  return file.WriteProfileString(section, kName, device.name) &&
         file.WriteProfileString(section, kX, AxisText(calibration.x)) &&
         file.WriteProfileString(section, kY, AxisText(calibration.y)) &&
         SaveMoreAxes(file, section, calibration) &&
         file.WriteProfileString(section, kDeadZone, std::to_string(calibration.deadZone)) &&
         file.Commit();
}

bool SaveDeadZone(const std::filesystem::path& path, const JoystickIdentity& device,
                  std::uint16_t deadZone) {
  profile::IniProfile file(path);
  // Only this key is written; the recorded axes stay as they are.
  return file.WriteProfileString(CalibrationSection(device.guid), kDeadZone,
                                 std::to_string(deadZone)) &&
         file.Commit();
}

bool ResetCalibration(const std::filesystem::path& path, const JoystickIdentity& device) {
  profile::IniProfile file(path);
  const std::string section = CalibrationSection(device.guid);
  return file.WriteProfileString(section, kX, "") && file.WriteProfileString(section, kY, "") &&
         SaveMoreAxes(file, section, JoystickCalibration{}) &&
         file.WriteProfileString(section, kDeadZone, "") && file.Commit();
}

}  // namespace mm
