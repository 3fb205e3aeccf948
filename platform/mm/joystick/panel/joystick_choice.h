#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mm {

// A device as it is known again after a replug or a restart: SDL's GUID (bus, vendor, product
// and version; the same for two pads of one model) and its name.
struct JoystickIdentity {
  std::string guid;  // 32 hexadecimal digits
  std::string name;
  bool operator==(const JoystickIdentity&) const = default;
};

// Which of the connected devices (in SDL's order) is joystick 1: the chosen one while it is
// connected, found by its GUID and else by its name (the first of several alike); otherwise
// the virtual joystick (its index, -1 when there is none); otherwise the first device. -1 when
// nothing is connected.
int Joystick1Index(const std::vector<JoystickIdentity>& connected,
                   const std::optional<JoystickIdentity>& chosen, int virtualIndex);

// The index of that one device, found by its GUID and else by its name; -1 when it is not
// connected.
int IndexOfDevice(const std::vector<JoystickIdentity>& connected, const JoystickIdentity& device);

}  // namespace mm
