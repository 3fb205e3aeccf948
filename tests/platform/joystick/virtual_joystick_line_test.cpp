#include "platform/mm/joystick/virtual/virtual_joystick_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace mm {

void PrintTo(const VirtualJoystickLine& line, std::ostream* out) {
  const char* kinds[] = {"State", "Blank", "Malformed"};
  *out << kinds[static_cast<int>(line.kind)] << " " << line.state.x << " " << line.state.y << " "
       << int{line.state.buttons} << " " << line.state.moreAxes[0] << " " << line.state.moreAxes[1]
       << " " << line.state.moreAxes[2] << " " << line.state.moreAxes[3] << " "
       << int{line.state.hat};
}

}  // namespace mm

namespace {

using mm::ParseVirtualJoystickLine;
using mm::VirtualJoystickLine;
using mm::VirtualJoystickState;
using Kind = mm::VirtualJoystickLineKind;

struct LineCase {
  std::string text;
  Kind kind;
  VirtualJoystickState state;  // for State lines
};

void PrintTo(const LineCase& row, std::ostream* out) {
  *out << testing::PrintToString(row.text);
}

class ParseVirtualJoystickLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ParseVirtualJoystickLineTest, ReadsTheLineAsTheRowSays) {
  const LineCase& row = GetParam();
  const VirtualJoystickLine expected{.kind = row.kind, .state = row.state};
  EXPECT_EQ(ParseVirtualJoystickLine(row.text), expected);
}

const LineCase kLines[] = {
    // Good lines.
    {"0 0 0", Kind::State, {0, 0, 0}},
    {"65535 65535 15", Kind::State, {65535, 65535, 15}},
    {"32768 100 0x3", Kind::State, {32768, 100, 3}},
    {"0x8000 0XfF 0xF", Kind::State, {32768, 255, 15}},
    {"007 08 09", Kind::State, {7, 8, 9}},  // decimal, leading zeros and all
    {"  1\t2   3  ", Kind::State, {1, 2, 3}},
    {"1 2 3\r", Kind::State, {1, 2, 3}},  // written on a system that ends lines with CR LF
    {"1 2 3 # centre and button A", Kind::State, {1, 2, 3}},
    {"1 2 3#", Kind::State, {1, 2, 3}},
    // Nothing to do.
    {"", Kind::Blank, {}},
    {" \t\r", Kind::Blank, {}},
    {"# X Y BUTTONS", Kind::Blank, {}},
    // Malformed.
    {"1", Kind::Malformed, {}},
    {"1 2", Kind::Malformed, {}},
    {"1 2 3 4", Kind::Malformed, {}},
    {"65536 0 0", Kind::Malformed, {}},
    {"0 65536 0", Kind::Malformed, {}},
    {"0 0 0x10000", Kind::Malformed, {}},  // a seventeenth button the virtual joystick lacks
    {"0x10000 0 0", Kind::Malformed, {}},
    {"99999999999999999999 0 0", Kind::Malformed, {}},
    {"-1 0 0", Kind::Malformed, {}},
    {"+1 0 0", Kind::Malformed, {}},
    {"1.5 0 0", Kind::Malformed, {}},
    {"0x 0 0", Kind::Malformed, {}},
    {"0xG 0 0", Kind::Malformed, {}},
    {"0x-1 0 0", Kind::Malformed, {}},
    {"1 2 3x", Kind::Malformed, {}},
    {"1,2,3", Kind::Malformed, {}},
    {"x y buttons", Kind::Malformed, {}},
    {std::string("1 2\0 3", 6), Kind::Malformed, {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ParseVirtualJoystickLineTest, testing::ValuesIn(kLines));

constexpr std::uint16_t kC = 32768;  // where a line leaves an axis it does not name

// The gamepad's lines: sixteen buttons, then Z R U V, then the hat.
const LineCase kGamepadLines[] = {
    {"0 0 16", Kind::State, {0, 0, 16}},  // button E
    {"1 2 0xFFFF", Kind::State, {1, 2, 0xFFFF}},
    {"1 2 3 4 5 6 7", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 0}},
    {"1 2 3 0 65535 0x8000 9 4", Kind::State, {1, 2, 3, {0, 65535, 32768, 9}, 4}},
    {"1 2 3 4 5 6 7 0xC # down and left", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 12}},
    {"1 2 3 4 5 6 7 0", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 0}},
    {"32768 32768 0 32768 32768 32768 32768 9", Kind::State, {kC, kC, 0, {kC, kC, kC, kC}, 9}},
    {"1 2 3 4 5 6 7 1", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 1}},
    {"1 2 3 4 5 6 7 2", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 2}},
    {"1 2 3 4 5 6 7 3", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 3}},
    {"1 2 3 4 5 6 7 6", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 6}},
    {"1 2 3 4 5 6 7 8", Kind::State, {1, 2, 3, {4, 5, 6, 7}, 8}},
    // Z R U V come all four or not at all, and the hat only after them.
    {"1 2 3 4 5", Kind::Malformed, {}},
    {"1 2 3 4 5 6", Kind::Malformed, {}},
    {"1 2 3 4 5 6 7 8 9", Kind::Malformed, {}},
    {"1 2 3 4 5 6 65536", Kind::Malformed, {}},
    {"1 2 3 -4 5 6 7", Kind::Malformed, {}},
    // Only SDL's nine hat positions: up and down at once is none of them.
    {"1 2 3 4 5 6 7 5", Kind::Malformed, {}},
    {"1 2 3 4 5 6 7 10", Kind::Malformed, {}},
    {"1 2 3 4 5 6 7 15", Kind::Malformed, {}},
    {"1 2 3 4 5 6 7 16", Kind::Malformed, {}},
    {"1 2 3 4 5 6 7 x", Kind::Malformed, {}},
};

INSTANTIATE_TEST_SUITE_P(GamepadLines, ParseVirtualJoystickLineTest,
                         testing::ValuesIn(kGamepadLines));

}  // namespace
