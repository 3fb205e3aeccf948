#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mm {

// The most virtual joysticks there are: one for each joystick.
inline constexpr std::size_t kMaxVirtualJoysticks = 4;

// What VELVIX_VIRTUAL_JOYSTICK asks for: the paths it holds, separated by ':' as PATH's are,
// each a virtual joystick of its own, in order; empty parts are no path. Those beyond
// kMaxVirtualJoysticks are left out.
struct VirtualJoystickPaths {
  std::vector<std::string> paths;
  std::vector<std::string> leftOut;
  bool operator==(const VirtualJoystickPaths&) const = default;
};

VirtualJoystickPaths SplitVirtualJoystickPaths(std::string_view value);

// The name SDL lists the virtual joystick of that place (from 0) under: "Velvix virtual joystick",
// then "Velvix virtual joystick 2", and so on.
std::string VirtualJoystickName(std::size_t place);

}  // namespace mm
