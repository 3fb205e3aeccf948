// The numbers of each joystick's messages: joystick 1's as they always were, the others' moved
// by the stride, and a number taken apart into whose message it is.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/mm/joystick_system.h"

// JoyMessageParts lives in the global namespace, so this overload must too, or GoogleTest's lookup
// would miss it. The joyId counts from 0 and is shown from 1. The stream keeps its number base
// between writes, hence the std::dec at the end.
void PrintTo(const JoyMessageParts& parts, std::ostream* out) {
  *out << "joystick " << parts.joyId + 1 << "'s 0x" << std::hex << parts.joy1Message << std::dec;
}

namespace {

// The expected message is written out as a number in the rows, so that the test does not repeat
// the arithmetic it checks.
struct MessageCase {
  std::uint16_t joyId;
  std::uint16_t joy1Message;
  std::uint16_t message;
};

void PrintTo(const MessageCase& row, std::ostream* out) {
  *out << "joystick " << row.joyId + 1 << ", 0x" << std::hex << row.joy1Message << std::dec;
}

class JoyMessageTest : public testing::TestWithParam<MessageCase> {};

// Checks both directions on one row: for JOYSTICKID2, 0x3A0 becomes 0x3C0, and 0x3C0 must split
// into joyId 1 and 0x3A0 again.
TEST_P(JoyMessageTest, IsJoystick1sMovedByTheStrideAndSplitsBack) {
  const MessageCase& row = GetParam();
  EXPECT_EQ(JoyMessage(row.joyId, row.joy1Message), row.message);
  EXPECT_EQ(SplitJoyMessage(row.message),
            (JoyMessageParts{.joyId = row.joyId, .joy1Message = row.joy1Message}));
}

// The stride is 0x20 for each joystick after the first: joystick 4's button-up is 0x3B7 + 3 * 0x20
// = 0x417.
const MessageCase kMessages[] = {
    // Joystick 1's, bit for bit.
    {JOYSTICKID1, MM_JOY1MOVE, 0x3A0},
    {JOYSTICKID1, MM_JOY1ZMOVE, 0x3A2},
    {JOYSTICKID1, MM_JOY1RMOVE, 0x3A4},
    {JOYSTICKID1, MM_JOY1UMOVE, 0x3A6},
    {JOYSTICKID1, MM_JOY1VMOVE, 0x3A8},
    {JOYSTICKID1, MM_JOY1MOREBUTTONDOWN, 0x3AA},
    {JOYSTICKID1, MM_JOY1MOREBUTTONUP, 0x3AC},
    {JOYSTICKID1, MM_JOY1BUTTONDOWN, 0x3B5},
    {JOYSTICKID1, MM_JOY1BUTTONUP, 0x3B7},
    // The first and last of each other joystick's, and some between.
    {JOYSTICKID2, MM_JOY1MOVE, 0x3C0},
    {JOYSTICKID2, MM_JOY1VMOVE, 0x3C8},
    {JOYSTICKID2, MM_JOY1BUTTONDOWN, 0x3D5},
    {JOYSTICKID2, MM_JOY1BUTTONUP, 0x3D7},
    {JOYSTICKID3, MM_JOY1MOVE, 0x3E0},
    {JOYSTICKID3, MM_JOY1MOREBUTTONUP, 0x3EC},
    {JOYSTICKID3, MM_JOY1BUTTONUP, 0x3F7},
    {JOYSTICKID4, MM_JOY1MOVE, 0x400},
    {JOYSTICKID4, MM_JOY1ZMOVE, 0x402},
    {JOYSTICKID4, MM_JOY1MOREBUTTONDOWN, 0x40A},
    {JOYSTICKID4, MM_JOY1BUTTONUP, 0x417},
};

INSTANTIATE_TEST_SUITE_P(Messages, JoyMessageTest, testing::ValuesIn(kMessages));

struct OtherNumberCase {
  const char* what;
  std::uint16_t message;
};

void PrintTo(const OtherNumberCase& row, std::ostream* out) {
  *out << row.what;
}

class OtherNumberTest : public testing::TestWithParam<OtherNumberCase> {};

TEST_P(OtherNumberTest, IsNoJoysticksMessage) {
  EXPECT_EQ(SplitJoyMessage(GetParam().message), std::nullopt);
}

// A range check alone would not pass these rows: 0x3A1 lies among joystick 1's numbers and is no
// message. 0x420 is 0x3A0 + 4 * 0x20, which a split without an upper bound would give to joyId 4.
const OtherNumberCase kOtherNumbers[] = {
    {"zero", 0},
    {"just below joystick 1's", 0x39F},
    {"between two of joystick 1's moves", 0x3A1},
    {"between the further buttons and the buttons", 0x3AE},
    {"between the button messages", 0x3B6},
    {"just after joystick 1's", 0x3B8},
    {"the end of joystick 1's stride", 0x3BF},
    {"between two of joystick 2's", 0x3C1},
    {"just after joystick 4's", 0x418},
    {"where a fifth joystick's move would be", 0x420},
    {"where a fifth joystick's button-up would be", 0x437},
    {"the highest number", 0xFFFF},
};

INSTANTIATE_TEST_SUITE_P(Numbers, OtherNumberTest, testing::ValuesIn(kOtherNumbers));

// The helpers are for tables of message handlers: usable where a constant is.
static_assert(JoyMessage(JOYSTICKID4, MM_JOY1BUTTONUP) == 0x417);
// 0x3D5 less one stride of 0x20 is 0x3B5, joystick 1's button-down.
static_assert(SplitJoyMessage(0x3D5)->joy1Message == MM_JOY1BUTTONDOWN);

}  // namespace
