#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/mm/joystick_system.h"

namespace mm {

// A device as it is known again after a replug or a restart: SDL's GUID (bus, vendor, product
// and version; the same for two pads of one model), its name, and what tells two pads of one
// model apart where SDL knows it: the serial number the device reports, and the node it is read
// through (SDL_JoystickPath, which stays the same while both stay plugged in, restarts of the
// program included). Empty for what is not known.
struct JoystickIdentity {
  std::string guid;  // 32 hexadecimal digits
  std::string name;
  // Initialized, so that a device known by GUID and name alone is written as {guid, name}.
  std::string serial = {};
  std::string path = {};
  bool operator==(const JoystickIdentity&) const = default;
};

// How closely a connected device is a remembered one, the closest first: the same GUID and
// serial; the same GUID and path; the same GUID; else only the same name. A device whose serial
// is known and differs from a known remembered one is another pad, at every level; a path that
// differs says nothing, since a device plugged in again may get another node.
enum class JoystickMatch { Serial, Path, Guid, Name };

std::optional<JoystickMatch> MatchOf(const JoystickIdentity& remembered,
                                     const JoystickIdentity& connected);

// The index of that one device among the connected ones (in SDL's order): the closest match, the
// first of several as close; -1 when none matches. Those taken are left out.
int IndexOfDevice(const std::vector<JoystickIdentity>& connected, const JoystickIdentity& device,
                  const std::vector<bool>& taken = {});

// The Joystick Panel's choice of device for each joystick, JOYSTICKID1 first.
using JoystickChoices = std::array<std::optional<JoystickIdentity>, JOY_MAXJOYSTICKS>;

// Which of the connected devices (in SDL's order) is each joystick, JOYSTICKID1 first; -1 for a
// joystick that no device is. No device is two joysticks:
// - Each joystick's choice first, while it is connected, matched closest first over all four
//   (MatchOf), so that of two pads of one model each is found by what tells it apart before
//   either is taken by its GUID alone.
// - Then each joystick still without a device, in order, takes the next device left: the virtual
//   joysticks first (virtualIndexes, in their order; -1 and indexes not connected are left out),
//   so that a script's joysticks are joysticks 1, 2, ... beside a real pad on the desk, and then
//   the others in SDL's order.
std::array<int, JOY_MAXJOYSTICKS> JoystickIndexes(const std::vector<JoystickIdentity>& connected,
                                                  const JoystickChoices& chosen,
                                                  const std::vector<int>& virtualIndexes);

// The choices with device given to joystick joyId (or with nullopt, joyId's choice cleared); a
// joystick that had chosen the same device has its choice cleared, since one device is never two
// joysticks.
JoystickChoices WithChoice(JoystickChoices choices, std::size_t joyId,
                           const std::optional<JoystickIdentity>& device);

}  // namespace mm
