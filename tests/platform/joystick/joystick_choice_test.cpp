#include "platform/mm/joystick/panel/joystick_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using mm::JoystickIdentity;

const JoystickIdentity kPadA{"03000000aaaa00000001000000000000", "Pad A"};
const JoystickIdentity kPadB{"03000000bbbb00000001000000000000", "Pad B"};
const JoystickIdentity kVirtual{"00000000000000000000000000007600", "Velvix virtual joystick"};

struct ChoiceCase {
  const char* what;
  std::vector<JoystickIdentity> connected;
  std::optional<JoystickIdentity> chosen;
  int virtualIndex;
  int joystick1;
};

void PrintTo(const ChoiceCase& row, std::ostream* out) {
  *out << row.what;
}

class Joystick1Test : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Joystick1Test, IsTheChosenThenTheVirtualThenTheFirst) {
  const ChoiceCase& row = GetParam();
  EXPECT_EQ(mm::Joystick1Index(row.connected, row.chosen, row.virtualIndex), row.joystick1);
}

const ChoiceCase kCases[] = {
    {"nothing connected", {}, kPadA, -1, -1},
    {"nothing connected but a stale virtual index", {}, std::nullopt, 0, -1},
    {"nothing chosen", {kPadA, kPadB}, std::nullopt, -1, 0},
    {"the chosen one", {kPadA, kPadB}, kPadB, -1, 1},
    {"the chosen one, by GUID of another case",
     {kPadA, kPadB},
     JoystickIdentity{"03000000BBBB00000001000000000000", "Pad B"},
     -1,
     1},
    {"by GUID though renamed", {kPadA, kPadB}, JoystickIdentity{kPadB.guid, "Old name"}, -1, 1},
    {"by name when the GUID is unknown",
     {kPadA, kPadB},
     JoystickIdentity{"0500000000000000000000000000ffff", "Pad B"},
     -1,
     1},
    {"by name without a GUID", {kPadA, kPadB}, JoystickIdentity{"", "Pad B"}, -1, 1},
    {"the GUID before the name", {kPadA, kPadB}, JoystickIdentity{kPadA.guid, "Pad B"}, -1, 0},
    {"the first of two alike", {kPadA, kPadB, kPadB}, kPadB, -1, 1},
    {"the chosen one before the virtual joystick", {kPadA, kVirtual, kPadB}, kPadB, 1, 2},
    {"the virtual joystick when the chosen one is gone", {kPadA, kVirtual}, kPadB, 1, 1},
    {"the virtual joystick when nothing is chosen", {kPadA, kVirtual}, std::nullopt, 1, 1},
    {"the first when the chosen one is gone", {kPadA}, kPadB, -1, 0},
    {"an empty choice chooses nothing", {kPadA, kPadB}, JoystickIdentity{"", ""}, -1, 0},
};

INSTANTIATE_TEST_SUITE_P(Devices, Joystick1Test, testing::ValuesIn(kCases));

}  // namespace
