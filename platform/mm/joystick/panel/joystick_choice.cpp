#include "platform/mm/joystick/panel/joystick_choice.h"

#include <algorithm>

#include "platform/profile/ini_text.h"

namespace mm {
namespace {

int IndexWhere(const std::vector<JoystickIdentity>& connected, auto matches) {
  const auto found = std::find_if(connected.begin(), connected.end(), matches);
  return found == connected.end() ? -1 : static_cast<int>(found - connected.begin());
}

}  // namespace

int IndexOfDevice(const std::vector<JoystickIdentity>& connected, const JoystickIdentity& chosen) {
  const int byGuid = chosen.guid.empty() ? -1 : IndexWhere(connected, [&](const auto& device) {
    return profile::SameName(device.guid, chosen.guid);  // hex digits of either case
  });
  if (byGuid >= 0 || chosen.name.empty()) {
    return byGuid;
  }
  return IndexWhere(connected, [&](const auto& device) { return device.name == chosen.name; });
}

int Joystick1Index(const std::vector<JoystickIdentity>& connected,
                   const std::optional<JoystickIdentity>& chosen, int virtualIndex) {
  if (const int index = chosen ? IndexOfDevice(connected, *chosen) : -1; index >= 0) {
    return index;
  }
  const int count = static_cast<int>(connected.size());
  if (virtualIndex >= 0 && virtualIndex < count) {
    return virtualIndex;
  }
  return count > 0 ? 0 : -1;
}

}  // namespace mm
