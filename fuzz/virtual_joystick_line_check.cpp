#include "fuzz/virtual_joystick_line_check.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/mm/joystick/virtual/virtual_joystick_line.h"

namespace fuzz {
namespace {

using mm::ParseVirtualJoystickLine;
using mm::VirtualJoystickLine;
using mm::VirtualJoystickLineKind;
using mm::VirtualJoystickState;

// SDL's hat positions: centred, the four directions, the four diagonals.
constexpr unsigned kHatValues[] = {0, 1, 2, 3, 4, 6, 8, 9, 12};

bool IsHatValue(unsigned hat) {
  return std::find(std::begin(kHatValues), std::end(kHatValues), hat) != std::end(kHatValues);
}

// Where a line that leaves them out puts the further axes and the hat.
bool AtRest(const VirtualJoystickState& state) {
  return state.moreAxes == VirtualJoystickState().moreAxes && state.hat == 0;
}

std::string StateText(const VirtualJoystickState& state) {
  // Appended one by one: GCC 12 warns wrongly of overlap in " " + std::string (its bug 105651).
  std::string text = std::to_string(state.x);
  for (const unsigned value :
       {unsigned{state.y}, unsigned{state.buttons}, unsigned{state.moreAxes[0]},
        unsigned{state.moreAxes[1]}, unsigned{state.moreAxes[2]}, unsigned{state.moreAxes[3]},
        unsigned{state.hat}}) {
    text.append(" ").append(std::to_string(value));
  }
  return text;
}

// The line's forms of state: all eight numbers in decimal, in hex with tabs, with zeros, blanks
// and a comment; and without the hat, or without the further axes too, when they are at rest.
std::vector<std::string> WrittenForms(const VirtualJoystickState& state) {
  const unsigned x = state.x;
  const unsigned y = state.y;
  const unsigned buttons = state.buttons;
  const unsigned z = state.moreAxes[0];
  const unsigned r = state.moreAxes[1];
  const unsigned u = state.moreAxes[2];
  const unsigned v = state.moreAxes[3];
  const unsigned hat = state.hat;
  char texts[5][128];
  std::snprintf(texts[0], sizeof texts[0], "%u %u %u %u %u %u %u %u", x, y, buttons, z, r, u, v,
                hat);
  std::snprintf(texts[1], sizeof texts[1], "0x%X\t0x%x  %u 0x%x\t%u 0X%X %05u 0x%x", x, y, buttons,
                z, r, u, v, hat);
  std::snprintf(texts[2], sizeof texts[2], " %05u %u 0x%x %u %u %u %u %u # again\r", x, y, buttons,
                z, r, u, v, hat);
  std::snprintf(texts[3], sizeof texts[3], "%u %u %u %u %u %u %u", x, y, buttons, z, r, u, v);
  std::snprintf(texts[4], sizeof texts[4], "%u %u 0x%x", x, y, buttons);
  std::vector<std::string> forms(std::begin(texts), std::begin(texts) + 3);
  if (hat == 0) {
    forms.push_back(texts[3]);
  }
  if (AtRest(state)) {
    forms.push_back(texts[4]);
  }
  return forms;
}

Finding CheckWrittenForms(const VirtualJoystickState& state) {
  const VirtualJoystickLine expected{.kind = VirtualJoystickLineKind::State, .state = state};
  for (const std::string& text : WrittenForms(state)) {
    if (ParseVirtualJoystickLine(text) != expected) {
      return "the line " + Quoted(text) + " does not read as " + StateText(state);
    }
  }
  return std::nullopt;
}

// A state made of the input's first bytes: X, Y and the buttons from six, the further axes
// from eight more, and the hat from one more.
VirtualJoystickState StateFrom(std::string_view bytes) {
  const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const auto word = [&](std::size_t i) {
    return static_cast<std::uint16_t>(byte(i) << 8 | byte(i + 1));
  };
  VirtualJoystickState state{.x = word(0), .y = word(2), .buttons = word(4)};
  if (bytes.size() >= 15) {
    state.moreAxes = {word(6), word(8), word(10), word(12)};
    state.hat = static_cast<std::uint8_t>(kHatValues[byte(14) % std::size(kHatValues)]);
  }
  return state;
}

}  // namespace

Finding CheckVirtualJoystickLine(std::string_view line) {
  const VirtualJoystickLine read = ParseVirtualJoystickLine(line);
  if (read.kind == VirtualJoystickLineKind::State) {
    if (!IsHatValue(read.state.hat)) {
      return Quoted(line) + " reads as the hat " + std::to_string(read.state.hat);
    }
    if (Finding finding = CheckWrittenForms(read.state)) {
      return finding;
    }
  } else if (read.state != VirtualJoystickState()) {
    return Quoted(line) + " is no state but reads as " + StateText(read.state);
  }
  const std::string text(line);
  if (ParseVirtualJoystickLine(" \t" + text) != read) {
    return "blanks before " + Quoted(line) + " change what it reads as";
  }
  if (ParseVirtualJoystickLine(text + " # note") != read) {
    return "a comment after " + Quoted(line) + " changes what it reads as";
  }
  if (line.size() >= 6) {
    return CheckWrittenForms(StateFrom(line));
  }
  return std::nullopt;
}

}  // namespace fuzz
