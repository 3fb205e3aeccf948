#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mm/joystick/panel/joystick_calibration.h"
#include "platform/mm/joystick/panel/joystick_choice.h"

namespace mm {

// The joystick driver's own settings, which the Joystick Panel writes and the program never
// touches: joystick.ini beside the profile (profile::DefaultProfilePath()). An INI file of the
// profile's kind, written with the profile's code (atomic, under a lock, every other line kept):
//
//   [Joystick1]
//   Guid=03000000c82d00000631000000010000
//   Name=8BitDo Pro 2
//   Path=/dev/input/event17
//
//   [Joystick2]
//   Guid=03000000c82d00000631000000010000
//   Name=8BitDo Pro 2
//   Serial=E4:17:D8:2A:01:93
//   Path=/dev/input/event19
//
//   [Calibration 03000000c82d00000631000000010000]
//   Name=8BitDo Pro 2
//   X=1200 33100 64535
//   Y=800 32900 65535
//   Z=0 0 65535
//   DeadZone=400
//
// [Joystick1] to [Joystick4] each hold the device chosen for that joystick: Guid and Name always,
// Serial and Path only where SDL knows them (a file without them reads as they are unknown). A
// calibration is kept per GUID, so two pads of one model share it.
// An axis holds its minimum, rest and maximum in raw units (SDL's value + 32768); one whose key
// is missing, empty or not three numbers is reported raw. The further axes Z, R, U and V have
// keys only once one of them has been calibrated. DeadZone, around the rest of every axis,
// defaults to 0. The calibration's Name is there for the reader of the file only.
std::filesystem::path JoystickSettingsPath();

// One reading of the file: the driver reads it at each capabilities query and capture, the
// panel whenever it looks again, and nothing follows the file on its own.
class JoystickSettings {
 public:
  JoystickSettings() = default;  // nothing chosen and nothing calibrated
  explicit JoystickSettings(std::string text) : text_(std::move(text)) {}
  // An unreadable or missing file reads as empty.
  static JoystickSettings Read(const std::filesystem::path& path);

  // The device chosen for joystick joyId (JOYSTICKID1 to JOYSTICKID4), if one was: a GUID, a
  // name or both, and what else was known of it.
  std::optional<JoystickIdentity> Choice(std::size_t joyId) const;
  std::optional<JoystickIdentity> Joystick1() const { return Choice(JOYSTICKID1); }
  JoystickChoices Choices() const;
  // The device's calibration; nullopt when no axis of it is calibrated.
  std::optional<JoystickCalibration> CalibrationOf(std::string_view guid) const;

 private:
  std::string text_;
};

// The panel's writes. Each returns false when the file could not be changed (the reason is on
// standard error); a change of several keys is written in one step, all of them or none.
bool SaveJoystick1(const std::filesystem::path& path, const JoystickIdentity& device);
// Every joystick's choice at once: a joystick without one has its keys emptied (where the file
// holds them).
bool SaveChoices(const std::filesystem::path& path, const JoystickChoices& choices);
bool SaveCalibration(const std::filesystem::path& path, const JoystickIdentity& device,
                     const JoystickCalibration& calibration);
// Only the dead zone, for a device already calibrated.
bool SaveDeadZone(const std::filesystem::path& path, const JoystickIdentity& device,
                  std::uint16_t deadZone);
// "Reset to raw": empties the device's axes and dead zone, so that it reports raw positions.
bool ResetCalibration(const std::filesystem::path& path, const JoystickIdentity& device);

}  // namespace mm
