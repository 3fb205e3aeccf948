/*
 * Splits a colon-separated list into the paths to use and those beyond the limit, and makes device
 * names from places counted from 0.
 */
#include "platform/mm/joystick/virtual/virtual_joystick_paths.h"

namespace mm {

VirtualJoystickPaths SplitVirtualJoystickPaths(std::string_view value) {
  VirtualJoystickPaths split;
  while (!value.empty()) {
    const std::size_t end = std::min(value.find(':'), value.size());
    if (end > 0) {
      std::vector<std::string>& kept =
          split.paths.size() < kMaxVirtualJoysticks ? split.paths : split.leftOut;
      kept.emplace_back(value.substr(0, end));
    }
    // Drops the part and its colon; the last part may have none, hence the min. "a::b" gives a and
    // b.
    value.remove_prefix(std::min(end + 1, value.size()));
  }
  return split;
}

std::string VirtualJoystickName(std::size_t place) {
  const std::string name = "Velvix virtual joystick";
  return place == 0 ? name : name + " " + std::to_string(place + 1);
}

}  // namespace mm
