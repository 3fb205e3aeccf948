/*
 * Checks how connected devices are shared out among four joysticks, using tables of made-up
 * identities and no real hardware. MatchOf grades how closely a remembered identity fits a
 * connected one; JoystickIndexes places remembered choices first, then virtual joysticks, then the
 * remaining devices in connected order. WithChoice edits the choices so that one device is not
 * held by two joysticks. Results of JoystickIndexes are positions in the connected list, with -1
 * for a joystick that has no device.
 */
#include "platform/mm/joystick/panel/joystick_choice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace mm {

// Lives in mm because GoogleTest looks for it beside JoystickIdentity; the other printers here sit
// in the unnamed namespace with their own row types.
void PrintTo(const JoystickIdentity& device, std::ostream* out) {
  *out << '"' << device.name << "\" " << device.guid << " serial \"" << device.serial
       << "\" path \"" << device.path << '"';
}

}  // namespace mm

namespace {

using mm::JoystickChoices;
using mm::JoystickIdentity;
using mm::JoystickMatch;

// The twins below copy this GUID while they are initialised, so this definition has to stay above
// them.
const JoystickIdentity kPadA{"03000000aaaa00000001000000000000", "Pad A"};
const JoystickIdentity kPadB{"03000000bbbb00000001000000000000", "Pad B"};
const JoystickIdentity kVirtual{"00000000000000000000000000007600", "Velvix virtual joystick"};

// virtualIndex is a position in connected, or -1 for no virtual joystick. It alone marks a device
// as virtual for the call under test; the row's other fields do not say so.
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

// The single choice goes to joystick 1 and the other three stay without one, so only the first
// result is compared.
TEST_P(Joystick1Test, IsTheChosenThenTheVirtualThenTheFirst) {
  const ChoiceCase& row = GetParam();
  EXPECT_EQ(mm::JoystickIndexes(row.connected, {row.chosen}, {row.virtualIndex})[JOYSTICKID1],
            row.joystick1);
}

// A stale virtual index of 0 with nothing connected must give -1, not 0. The GUID outranks the
// name: a choice with Pad A's GUID and the name "Pad B" gives index 0. With Pad B, the virtual
// joystick and a choice all in play, {A, virtual, B} and B chosen gives 2.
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

// Two pads of one model: the same GUID and name, told apart by what SDL knows of them.
const JoystickIdentity kTwin1{kPadA.guid, "Pad A", "SN-1", "/dev/input/event4"};
const JoystickIdentity kTwin2{kPadA.guid, "Pad A", "SN-2", "/dev/input/event5"};
// The same two where SDL knows no serial: only their nodes tell them apart.
const JoystickIdentity kNode1{kPadA.guid, "Pad A", "", "/dev/input/event4"};
const JoystickIdentity kNode2{kPadA.guid, "Pad A", "", "/dev/input/event5"};

// No match value means that the two are different devices, or that there is nothing to compare
// them by.
struct MatchCase {
  const char* what;
  JoystickIdentity remembered;
  JoystickIdentity connected;
  std::optional<JoystickMatch> match;
};

void PrintTo(const MatchCase& row, std::ostream* out) {
  *out << row.what;
}

class MatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, IsTheClosestOfSerialPathGuidAndName) {
  const MatchCase& row = GetParam();
  EXPECT_EQ(mm::MatchOf(row.remembered, row.connected), row.match);
}

// Two known serials that differ rule out a match, even when node, GUID and name all agree. A
// serial known on one side only decides nothing, and the comparison goes on to the node. A node
// counts only with the same GUID, since another model can turn up on the same path. Empty fields
// never match each other here, so two empty identities give no match.
const MatchCase kMatches[] = {
    {"the same serial", kTwin1, kTwin1, JoystickMatch::Serial},
    {"the same serial on another node", kTwin1,
     JoystickIdentity{kPadA.guid, "Pad A", "SN-1", "/dev/input/event9"}, JoystickMatch::Serial},
    {"the same serial, the GUID of another case", kTwin1,
     JoystickIdentity{"03000000AAAA00000001000000000000", "Pad A", "SN-1", ""},
     JoystickMatch::Serial},
    {"another serial is another pad", kTwin1, kTwin2, std::nullopt},
    {"another serial on the same node is another pad", kTwin1,
     JoystickIdentity{kPadA.guid, "Pad A", "SN-2", kTwin1.path}, std::nullopt},
    {"another serial is another pad by name too", JoystickIdentity{"", "Pad A", "SN-1", ""}, kTwin2,
     std::nullopt},
    {"the same node", kNode1, kNode1, JoystickMatch::Path},
    {"the same node, the serial known on one side only", kNode1, kTwin1, JoystickMatch::Path},
    {"another node: the GUID alone", kNode1, kNode2, JoystickMatch::Guid},
    {"a choice of old, GUID and name alone", kPadA, kTwin2, JoystickMatch::Guid},
    {"the same node of another model is the name at most", kNode1,
     JoystickIdentity{kPadB.guid, "Pad B", "", kNode1.path}, std::nullopt},
    {"renamed: the GUID", JoystickIdentity{kPadA.guid, "Old name"}, kPadA, JoystickMatch::Guid},
    {"another GUID, the same name", JoystickIdentity{kPadB.guid, "Pad A"}, kPadA,
     JoystickMatch::Name},
    {"no GUID, the same name", JoystickIdentity{"", "Pad A"}, kPadA, JoystickMatch::Name},
    {"nothing in common", kPadA, kPadB, std::nullopt},
    {"an empty identity matches nothing", JoystickIdentity{}, JoystickIdentity{}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Identities, MatchTest, testing::ValuesIn(kMatches));

// Both chosen and joysticks are indexed by joystick, while the numbers in virtualIndexes and
// joysticks are positions in connected.
struct JoysticksCase {
  const char* what;
  std::vector<JoystickIdentity> connected;
  JoystickChoices chosen;
  std::vector<int> virtualIndexes;
  std::array<int, 4> joysticks;
};

void PrintTo(const JoysticksCase& row, std::ostream* out) {
  *out << row.what;
}

class JoysticksTest : public testing::TestWithParam<JoysticksCase> {};

TEST_P(JoysticksTest, AreTheChoicesThenTheVirtualJoysticksThenTheRestInOrder) {
  const JoysticksCase& row = GetParam();
  EXPECT_EQ(mm::JoystickIndexes(row.connected, row.chosen, row.virtualIndexes), row.joysticks);
}

const JoystickIdentity kPadC{"03000000cccc00000001000000000000", "Pad C"};
const JoystickIdentity kPadD{"03000000dddd00000001000000000000", "Pad D"};
const JoystickIdentity kPadE{"03000000eeee00000001000000000000", "Pad E"};
const JoystickIdentity kVirtual2{"00000000000000000000000000007602", "Velvix virtual joystick 2"};

// Choices are settled for all joysticks before free devices are dealt out: with A chosen for
// joystick 3, joysticks 1 and 2 take B and C, giving {1, 2, 0, -1}. Closer matches go first across
// joysticks, not joystick by joystick: joystick 1 knows only the GUID and joystick 2 the serial
// SN-1, so index 0 goes to joystick 2 and joystick 1 gets the twin at 1. A device is dealt out
// once, and virtual indexes outside the list, such as 5 and -1, are skipped.
const JoysticksCase kJoysticks[] = {
    {"nothing connected", {}, {kPadA, kPadB}, {}, {-1, -1, -1, -1}},
    {"nothing chosen: SDL's order", {kPadA, kPadB, kPadC}, {}, {}, {0, 1, 2, -1}},
    {"five devices: the fifth is no joystick",
     {kPadA, kPadB, kPadC, kPadD, kPadE},
     {},
     {},
     {0, 1, 2, 3}},
    {"joystick 2's choice", {kPadA, kPadB, kPadC}, {std::nullopt, kPadC}, {}, {0, 2, 1, -1}},
    {"a choice is kept for its joystick before another takes it as the first",
     {kPadA, kPadB, kPadC},
     {std::nullopt, std::nullopt, kPadA},
     {},
     {1, 2, 0, -1}},
    {"a choice not connected leaves its joystick to the rest",
     {kPadA, kPadB},
     {std::nullopt, kPadD},
     {},
     {0, 1, -1, -1}},
    {"one device chosen for two joysticks is the first's",
     {kPadA, kPadB},
     {kPadB, kPadB},
     {},
     {1, 0, -1, -1}},
    {"every joystick chosen",
     {kPadA, kPadB, kPadC, kPadD},
     {kPadD, kPadC, kPadB, kPadA},
     {},
     {3, 2, 1, 0}},
    {"the virtual joystick is joystick 1 beside a pad", {kPadA, kVirtual}, {}, {1}, {1, 0, -1, -1}},
    {"the virtual joysticks are joysticks 1 and 2 beside a pad",
     {kPadA, kVirtual, kVirtual2},
     {},
     {1, 2},
     {1, 2, 0, -1}},
    {"a virtual joystick not connected is left out",
     {kPadA, kVirtual},
     {},
     {1, 5, -1},
     {1, 0, -1, -1}},
    {"joystick 1's choice before the virtual joystick",
     {kPadA, kVirtual},
     {kPadA},
     {1},
     {0, 1, -1, -1}},
    {"a choice of the virtual joystick for joystick 2",
     {kPadA, kVirtual, kVirtual2},
     {std::nullopt, kVirtual},
     {1, 2},
     {2, 1, 0, -1}},
    // Two pads of one model, each chosen: each found by what tells it apart, whatever SDL's order.
    {"twins by serial", {kTwin2, kTwin1}, {kTwin1, kTwin2}, {}, {1, 0, -1, -1}},
    {"twins by node", {kNode2, kNode1}, {kNode1, kNode2}, {}, {1, 0, -1, -1}},
    {"a twin found by its serial before the other takes it by GUID",
     {kTwin1, kTwin2},
     {JoystickIdentity{kPadA.guid, "Pad A"}, kTwin1},
     {},
     {1, 0, -1, -1}},
    {"a twin found by its node before the other takes it by GUID",
     {kNode1, kNode2},
     {JoystickIdentity{kPadA.guid, "Pad A", "", "/dev/input/event7"}, kNode1},
     {},
     {1, 0, -1, -1}},
    {"the other twin is not the chosen one", {kTwin2}, {kTwin1}, {}, {0, -1, -1, -1}},
    {"twins known by GUID alone: in SDL's order",
     {kPadA, kPadA},
     {kPadA, kPadA},
     {},
     {0, 1, -1, -1}},
    {"a choice by name",
     {kPadA, kPadB},
     {std::nullopt, JoystickIdentity{"", "Pad A"}},
     {},
     {1, 0, -1, -1}},
};

// The prefix repeats the one used for Joystick1Test, which is allowed because the suites differ.
INSTANTIATE_TEST_SUITE_P(Devices, JoysticksTest, testing::ValuesIn(kJoysticks));

// joyId counts from 0, and a missing device clears that joystick's choice.
struct WithChoiceCase {
  const char* what;
  JoystickChoices before;
  std::size_t joyId;
  std::optional<JoystickIdentity> device;
  JoystickChoices after;
};

void PrintTo(const WithChoiceCase& row, std::ostream* out) {
  *out << row.what;
}

class WithChoiceTest : public testing::TestWithParam<WithChoiceCase> {};

// Comparing the whole set of choices also shows that unrelated joysticks keep theirs.
TEST_P(WithChoiceTest, GivesTheDeviceToOneJoystickOnly) {
  const WithChoiceCase& row = GetParam();
  EXPECT_EQ(mm::WithChoice(row.before, row.joyId, row.device), row.after);
}

// Giving B to joystick 3 from {A, B} empties joystick 2 and leaves {A, none, B}. Whether another
// joystick loses its choice cannot rest on MatchOf finding some match: kNode1 and kNode2 match by
// GUID, yet both are kept because their known nodes differ. kPadA carries neither serial nor node,
// so nothing sets it apart from kNode1 and it is removed.
const WithChoiceCase kWithChoice[] = {
    {"to a joystick without one", {}, 2, kPadA, {std::nullopt, std::nullopt, kPadA}},
    {"in place of another", {kPadA, kPadB}, 1, kPadC, {kPadA, kPadC}},
    {"taken from the joystick that had it", {kPadA, kPadB}, 2, kPadB, {kPadA, std::nullopt, kPadB}},
    {"cleared", {kPadA, kPadB}, 0, std::nullopt, {std::nullopt, kPadB}},
    {"the twin of another joystick's stays there", {kTwin1}, 1, kTwin2, {kTwin1, kTwin2}},
    {"the twin on another node stays there", {kNode1}, 1, kNode2, {kNode1, kNode2}},
    {"a choice of old by GUID is the same device", {kPadA}, 1, kNode1, {std::nullopt, kNode1}},
};

INSTANTIATE_TEST_SUITE_P(Choices, WithChoiceTest, testing::ValuesIn(kWithChoice));

}  // namespace
