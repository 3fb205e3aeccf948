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

constexpr const char* kJoystick1 = "Joystick1";
constexpr const char* kGuid = "Guid";
constexpr const char* kName = "Name";
constexpr const char* kX = "X";
constexpr const char* kY = "Y";
constexpr const char* kDeadZone = "DeadZone";
constexpr const char* kMoreAxes[] = {"Z", "R", "U", "V"};

std::string CalibrationSection(std::string_view guid) {
  return "Calibration " + std::string(guid);
}

std::optional<AxisCalibration> ParseAxis(std::optional<std::string_view> value) {
  if (!value) {
    return std::nullopt;
  }
  std::istringstream words{std::string(*value)};
  std::string min, rest, max, extra;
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
  char text[32];
  std::snprintf(text, sizeof text, "%u %u %u", axis->min, axis->rest, axis->max);
  return text;
}

// Writes the further axes' keys: those calibrated, and those the file holds already (so that an
// old calibration does not outlive a new one); a device with two axes keeps a file of X and Y.
bool SaveMoreAxes(profile::IniProfile& file, const std::string& section,
                  const JoystickCalibration& calibration) {
  const std::vector<std::string> keys = file.GetProfileKeyNames(section);
  for (std::size_t axis = 0; axis < std::size(kMoreAxes); ++axis) {
    const auto& axisCalibration = calibration.moreAxes[axis];
    const bool held = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
      return profile::SameName(key, kMoreAxes[axis]);
    });
    if ((axisCalibration || held) &&
        !file.WriteProfileString(section, kMoreAxes[axis], AxisText(axisCalibration))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::filesystem::path JoystickSettingsPath() {
  return profile::DefaultProfilePath().parent_path() / "joystick.ini";
}

JoystickSettings JoystickSettings::Read(const std::filesystem::path& path) {
  profile::FileText file;
  if (profile::ReadRegularFile(path, file) != 0) {
    return {};
  }
  return JoystickSettings(std::move(file.text));
}

std::optional<JoystickIdentity> JoystickSettings::Joystick1() const {
  const auto guid = profile::FindIniValue(text_, kJoystick1, kGuid);
  const auto name = profile::FindIniValue(text_, kJoystick1, kName);
  if (guid.value_or("").empty() && name.value_or("").empty()) {
    return std::nullopt;
  }
  return JoystickIdentity{.guid = std::string(guid.value_or("")),
                          .name = std::string(name.value_or(""))};
}

std::optional<JoystickCalibration> JoystickSettings::CalibrationOf(std::string_view guid) const {
  const std::string section = CalibrationSection(guid);
  JoystickCalibration calibration{.x = ParseAxis(profile::FindIniValue(text_, section, kX)),
                                  .y = ParseAxis(profile::FindIniValue(text_, section, kY))};
  for (std::size_t axis = 0; axis < std::size(kMoreAxes); ++axis) {
    calibration.moreAxes[axis] = ParseAxis(profile::FindIniValue(text_, section, kMoreAxes[axis]));
  }
  const auto calibrated = [](const auto& axis) { return axis.has_value(); };
  if (!calibration.x && !calibration.y &&
      std::none_of(calibration.moreAxes.begin(), calibration.moreAxes.end(), calibrated)) {
    return std::nullopt;
  }
  const auto deadZone = profile::FindIniValue(text_, section, kDeadZone);
  calibration.deadZone = profile::ParseProfileNumber(deadZone.value_or("")).value_or(0);
  return calibration;
}

bool SaveJoystick1(const std::filesystem::path& path, const JoystickIdentity& device) {
  profile::IniProfile file(path);
  return file.WriteProfileString(kJoystick1, kGuid, device.guid) &&
         file.WriteProfileString(kJoystick1, kName, device.name) && file.Commit();
}

bool SaveCalibration(const std::filesystem::path& path, const JoystickIdentity& device,
                     const JoystickCalibration& calibration) {
  profile::IniProfile file(path);
  const std::string section = CalibrationSection(device.guid);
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
