#include "fuzz/virtual_joystick_line_check.h"

#include <cstdio>
#include <string>

#include "platform/mm/joystick/virtual_joystick_line.h"

namespace fuzz {
namespace {

using mm::ParseVirtualJoystickLine;
using mm::VirtualJoystickLine;
using mm::VirtualJoystickLineKind;
using mm::VirtualJoystickState;

constexpr unsigned kButtonMask = 0xF;

std::string StateText(const VirtualJoystickState& state) {
  return std::to_string(state.x) + " " + std::to_string(state.y) + " " +
         std::to_string(state.buttons);
}

Finding CheckWrittenForms(const VirtualJoystickState& state) {
  const unsigned x = state.x;
  const unsigned y = state.y;
  const unsigned buttons = state.buttons;
  char texts[3][64];
  std::snprintf(texts[0], sizeof texts[0], "%u %u %u", x, y, buttons);
  std::snprintf(texts[1], sizeof texts[1], "0x%X\t0x%x  %u", x, y, buttons);
  std::snprintf(texts[2], sizeof texts[2], " %05u %u 0x%x # again\r", x, y, buttons);
  const VirtualJoystickLine expected{.kind = VirtualJoystickLineKind::State, .state = state};
  for (const char* text : texts) {
    if (ParseVirtualJoystickLine(text) != expected) {
      return "the line " + Quoted(text) + " does not read as " + StateText(state);
    }
  }
  return std::nullopt;
}

VirtualJoystickState StateFrom(std::string_view bytes) {
  const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  return {.x = static_cast<std::uint16_t>(byte(0) << 8 | byte(1)),
          .y = static_cast<std::uint16_t>(byte(2) << 8 | byte(3)),
          .buttons = static_cast<std::uint8_t>(byte(4) & kButtonMask)};
}

}  // namespace

Finding CheckVirtualJoystickLine(std::string_view line) {
  const VirtualJoystickLine read = ParseVirtualJoystickLine(line);
  if (read.kind == VirtualJoystickLineKind::State) {
    if ((read.state.buttons & ~kButtonMask) != 0) {
      return Quoted(line) + " reads as buttons " + std::to_string(read.state.buttons);
    }
    if (Finding finding = CheckWrittenForms(read.state)) {
      return finding;
    }
  }
  const std::string text(line);
  if (ParseVirtualJoystickLine(" \t" + text) != read) {
    return "blanks before " + Quoted(line) + " change what it reads as";
  }
  if (ParseVirtualJoystickLine(text + " # note") != read) {
    return "a comment after " + Quoted(line) + " changes what it reads as";
  }
  if (line.size() >= 5) {
    return CheckWrittenForms(StateFrom(line));
  }
  return std::nullopt;
}

}  // namespace fuzz
