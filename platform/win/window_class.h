#pragma once

// Window classes and icons. A class is registered once per program, by name; the first
// registration of a name holds.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace win {

using HICON = std::uint32_t;  // 0 is the system's default icon

// One form of an icon: rows of characters, each a hex digit that indexes the palette (0xAARRGGBB)
// or '.' for a transparent pixel.
struct IconImage {
  std::vector<std::uint32_t> Palette;
  std::vector<std::string> Rows;
};

// An icon resource in the forms the program draws it: one for two-colour displays and one for
// displays with sixteen colours or more.
struct IconResource {
  std::uint16_t Id = 0;
  IconImage TwoColour;
  IconImage SixteenColour;
};

// The icon in the form that suits the display.
HICON LoadIcon(HINSTANCE instance, const IconResource& icon);

struct WndClass {
  std::string ClassName;
  HICON Icon = 0;
};

bool RegisterClass(const WndClass& wndClass);
bool GetClassInfo(const std::string& className, WndClass& wndClass);

}  // namespace win
