#include "platform/mm/joystick/virtual_joystick_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace mm {

void PrintTo(const VirtualJoystickLine& line, std::ostream* out) {
  const char* kinds[] = {"State", "Blank", "Malformed"};
  *out << kinds[static_cast<int>(line.kind)] << " " << line.state.x << " " << line.state.y << " "
       << int{line.state.buttons};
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
    {"0 0 16", Kind::Malformed, {}},  // a fifth button the virtual joystick does not have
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

}  // namespace
