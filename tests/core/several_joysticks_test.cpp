// Joysticks 2 to 4 beside joystick 1: each converts its own messages with its own mapping set and
// what it sent last, all on the one output.
#include "core/several_joysticks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/joystick_events.h"
#include "tests/core/message_text.h"
#include "tests/fakes/recording_mm_system.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Stands for an open output. It must not be 0, which SetOutput takes as having none.
constexpr HMIDIOUT kOut = 7;

struct JoyEvent {
  // In joystick 1's numbering whichever joystick is meant; the state handed to OnJoyMessage tells
  // them apart.
  std::uint16_t joy1Message;
  std::uint16_t wParam;
  // MM_JOY1MOVE carries X in the low word and Y in the high one, so 0xFFFF0000 is X at 0 and Y at
  // 65535. The single-axis moves use the low word.
  std::uint32_t lParam;
};

// Every control a joystick reports, moved, pressed and released.
constexpr JoyEvent kEveryControl[] = {
    {MM_JOY1MOVE, 0, 0xFFFF0000},
    {MM_JOY1MOVE, 0, 0x0000FFFF},
    {MM_JOY1ZMOVE, 0, 0xFFFF},
    {MM_JOY1RMOVE, 0, 0xFFFF},
    {MM_JOY1UMOVE, 0, 0xFFFF},
    {MM_JOY1VMOVE, 0, 0xFFFF},
    {MM_JOY1BUTTONDOWN, 0x0F0F, 0},
    {MM_JOY1BUTTONUP, 0x0F00, 0},
    {MM_JOY1MOREBUTTONDOWN, 0xFFFF, 0xFFFF},
    {MM_JOY1MOREBUTTONUP, 0xFFFF, 0},
};

// The output is open on each joystick, so the silence comes from the mapping and not from a
// missing output.
TEST(SeveralJoysticks, AFurtherJoystickSendsNothingUntilItIsMapped) {
  FurtherJoysticks further = MakeFurtherJoysticks();
  ConverterState first;
  SetOutput(first, further, kOut);
  for (ConverterState& state : further) {
    RecordingMmSystem mm;
    for (const JoyEvent& event : kEveryControl) {
      OnJoyMessage(state, mm, event.joy1Message, event.wParam, event.lParam);
    }
    EXPECT_THAT(mm.Sent(), IsEmpty());
    // Handling the events must leave the mapping as it was, too.
    EXPECT_EQ(MappingSetOf(state), SilentMappingSet());
  }
}

// Expected starts as a default-constructed set, and the four assignments name the fields in which
// the silent set differs from it. A new default in any other compared field of one of them breaks
// the equality.
TEST(SeveralJoysticks, TheSilentSetIsNoneEverywhereWithDefaultShapesAndKeys) {
  const MappingSet silent = SilentMappingSet();
  MappingSet expected;
  expected.XMove = expected.YMove = kDefaultExtraAxis;
  expected.AButton = expected.BButton = kDefaultExtraButton;
  EXPECT_EQ(silent, expected);
  for (std::size_t button = 0; button < kButtonCount; ++button) {
    MappingSet copy = silent;
    EXPECT_FALSE(SendsMessages(ButtonMappingOf(copy, button).Event)) << ButtonKeyName(button);
  }
}

// A joystick mapped in every control, each to a message of its own: the message each event of
// joystick 1's numbering reaches.
class Dispatch : public testing::Test {
 protected:
  // The number in a message tells which control sent it. X and Y have controllers 1 and 2 and the
  // further axes those from 3 up, on channel 2; button n plays note 36 + n on channel 10. Button
  // index 1 is note 37, so its press reads 99 25 64 and its release 99 25 00.
  Dispatch() {
    MappingSet set = SilentMappingSet();
    set.XMove = {kEventController, 1, 1, 0};
    set.YMove = {kEventController, 1, 2, 0};
    for (std::size_t axis = 0; axis < kExtraAxisCount; ++axis) {
      set.Axes[axis] = {kEventController, 1, static_cast<std::uint8_t>(3 + axis), 0};
    }
    for (std::size_t button = 0; button < kButtonCount; ++button) {
      ButtonMappingOf(set, button) = {kEventNote, 9, static_cast<std::uint8_t>(36 + button), 0,
                                      100};
    }
    PutMappingSet(state, set);
    state.MidiOut = kOut;
  }
  RecordingMmSystem mm;
  ConverterState state;
};

// The rows run in order on one state, so a row lists what its own event adds and not the total so
// far.
struct DispatchRow {
  JoyEvent event;
  std::vector<std::string> sent;
};

// The last two rows fall outside joystick 1's numbering and send nothing, although the last is
// joystick 2's own move message. A release goes out even without a press before it, as the row for
// E shows.
TEST_F(Dispatch, EachMessageGoesToItsHandler) {
  const DispatchRow rows[] = {
      {{MM_JOY1MOVE, 0, 0xFFFF0000}, {"B1 01 00", "B1 02 7F"}},
      {{MM_JOY1ZMOVE, 0, 0xFFFF}, {"B1 03 7F"}},
      {{MM_JOY1RMOVE, 0, 0xFFFF}, {"B1 04 7F"}},
      {{MM_JOY1UMOVE, 0, 0xFFFF}, {"B1 05 7F"}},
      {{MM_JOY1VMOVE, 0, 0xFFFF}, {"B1 06 7F"}},
      {{MM_JOY1BUTTONDOWN, JOY_BUTTON2CHG | JOY_BUTTON2, 0}, {"99 25 64"}},
      {{MM_JOY1BUTTONUP, JOY_BUTTON2CHG, 0}, {"99 25 00"}},
      {{MM_JOY1MOREBUTTONDOWN, JOY_HATLEFT, JOY_HATLEFT}, {"99 37 64"}},
      {{MM_JOY1MOREBUTTONUP, 0x0001, 0}, {"99 28 00"}},  // E, never seen down
      {{MM_JOY1MOVE + 1, 0, 0xFFFF}, {}},                // no joystick message
      {{JoyMessage(JOYSTICKID2, MM_JOY1MOVE), 0, 0xFFFF}, {}},
  };
  for (const DispatchRow& row : rows) {
    const std::size_t before = mm.Sent().size();
    // The result is 0 for the messages that are not handled as well.
    EXPECT_EQ(OnJoyMessage(state, mm, row.event.joy1Message, row.event.wParam, row.event.lParam),
              0);
    // Both iterators below must come from the same vector, hence one copy instead of two calls to
    // Sent().
    const std::vector<std::uint32_t> sent = mm.Sent();
    EXPECT_THAT(MessagesBytes({sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()}),
                ElementsAreArray(row.sent))
        << "message 0x" << std::hex << row.event.joy1Message;
  }
}

// Joystick 1 with its described mapping and joystick 2 with X on another controller, A a drum.
class TwoJoysticks : public testing::Test {
 protected:
  // Joystick 1 gets two fields on top of its defaults, joystick 2 a whole set. A toggles on
  // joystick 2, so one press leaves it latched; the latch tests below count on that.
  TwoJoysticks() {
    first.XMove = {kEventController, 0, 1, 0};
    first.AButton = {kEventNote, 0, 60, 0, 127};
    MappingSet second = SilentMappingSet();
    second.XMove = {kEventController, 1, 7, 0};
    second.AButton = {kEventNote, 9, 36, 0, 100};
    second.Keys[0].Toggle = true;
    PutMappingSet(further[0], second);
    SetOutput(first, further, kOut);
  }
  ConverterState& Second() { return JoystickState(first, further, JOYSTICKID2); }
  std::vector<std::string> Sent() const { return MessagesBytes(mm.Sent()); }

  RecordingMmSystem mm;
  ConverterState first;
  // Built before the constructor's body runs, which already writes to further[0].
  FurtherJoysticks further = MakeFurtherJoysticks();
};

// Addresses are compared because a copy would look equal but lose what later events store.
// Joystick 1 lives outside the array, so joystick 4 is further[2].
TEST_F(TwoJoysticks, JoystickIdsReachTheirStates) {
  EXPECT_EQ(&JoystickState(first, further, JOYSTICKID1), &first);
  EXPECT_EQ(&JoystickState(first, further, JOYSTICKID2), &further[0]);
  EXPECT_EQ(&JoystickState(first, further, JOYSTICKID4), &further[2]);
}

TEST_F(TwoJoysticks, TheOutputReachesEveryJoystick) {
  for (const ConverterState& state : further) {
    EXPECT_EQ(state.MidiOut, kOut);
  }
  SetOutput(first, further, 0);
  EXPECT_EQ(first.MidiOut, 0u);
  EXPECT_EQ(further[2].MidiOut, 0u);
}

// Joystick 2 must send its first move although joystick 1 has just reported the same place, and
// drop the second as a repeat of its own. Y goes to 0 in these moves, but neither joystick sends
// anything for it.
TEST_F(TwoJoysticks, TheSameControlSendsEachJoysticksOwnMappingAndIsComparedWithItsOwnLast) {
  OnJoyMessage(first, mm, MM_JOY1MOVE, 0, 0xFFFF);
  OnJoyMessage(Second(), mm, MM_JOY1MOVE, 0, 0xFFFF);  // the same place: its own first send
  OnJoyMessage(Second(), mm, MM_JOY1MOVE, 0, 0xFFFF);  // its own last: nothing
  OnJoyMessage(Second(), mm, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);
  OnJoyMessage(first, mm, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);
  OnJoyMessage(first, mm, MM_JOY1BUTTONUP, JOY_BUTTON1CHG, 0);
  EXPECT_THAT(Sent(), ElementsAre("B0 01 7F", "B1 07 7F", "99 24 64", "90 3C 7F", "90 3C 00"));
  // The whole message is stored, status lowest: B0 01 7F becomes 0x7F01B0. Positions below keeps
  // the raw place instead.
  EXPECT_EQ(first.LastX, 0x7F01B0u);
  EXPECT_EQ(Second().Positions[0], 0xFFFF);
  EXPECT_TRUE(Second().Presses.Pressed[0].Latched);
  EXPECT_FALSE(first.Presses.Pressed[0].Latched);
}

// Joystick 2 latches first, yet joystick 1 is let go first: the order follows the joysticks, not
// the presses. 0x00003c90 is 90 3C 00, note 60 released.
TEST_F(TwoJoysticks, EveryJoysticksLatchesLetGoJoystickOnesFirst) {
  first.Presses.Keys[0].Toggle = true;
  OnJoyMessage(Second(), mm, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);
  OnJoyMessage(first, mm, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);
  OnJoyMessage(first, mm, MM_JOY1MOVE, 0, 0xFFFF);
  // Drops the presses and the move from the log, so the calls below are those made when the
  // capture ends.
  mm.Log().Clear();
  OnEveryCaptureEnded(first, further, mm);
  EXPECT_THAT(mm.Calls(),
              ElementsAre("midiOutShortMsg(7, 0x00003c90)", "midiOutShortMsg(7, 0x00002499)"));
  // The move above had stored 0xFFFF here; the end of the capture forgets it.
  EXPECT_FALSE(first.Positions[0]);
  ReleaseEveryLatch(first, further, mm);
  EXPECT_THAT(mm.Calls(), testing::SizeIs(2)) << "let go once";
}

// The latch is cleared although its release has nowhere to go, so it does not linger until an
// output is opened again.
TEST_F(TwoJoysticks, WithoutAnOutputLatchesLetGoSilently) {
  OnJoyMessage(Second(), mm, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);
  SetOutput(first, further, 0);
  mm.Log().Clear();
  ReleaseEveryLatch(first, further, mm);
  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_FALSE(Second().Presses.Pressed[0].Latched);
}

// The joysticks are switched one after the other. Joystick 1, at 65535, sends 7F on its new
// controller 2; then joystick 2 ends note 36 and, at 0, sends 00 on its new controller 8.
TEST_F(TwoJoysticks, ASwitchOfEverySetSendsFromEachJoysticksOwnPlace) {
  OnJoyMessage(first, mm, MM_JOY1MOVE, 0, 0x8000FFFF);
  OnJoyMessage(Second(), mm, MM_JOY1MOVE, 0, 0x80000000);
  OnJoyMessage(Second(), mm, MM_JOY1BUTTONDOWN, JOY_BUTTON1CHG | JOY_BUTTON1, 0);
  const std::size_t before = mm.Sent().size();
  // Index 0 is joystick 1, and further[n] is found at index n + 1.
  JoystickSets sets = MappingSetsOf(first, further);
  EXPECT_EQ(sets[1], MappingSetOf(further[0]));
  EXPECT_EQ(sets[3], SilentMappingSet());
  // A new number makes the message differ from the last one sent, so the switch has something to
  // send although the stick is at rest.
  sets[0].XMove.Data1 = 2;
  sets[1].XMove.Data1 = 8;
  SwitchMappingSets(first, further, mm, sets);
  const std::vector<std::uint32_t> sent = mm.Sent();
  EXPECT_THAT(MessagesBytes({sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()}),
              ElementsAre("B0 02 7F", "99 24 00", "B1 08 00"))
      << "joystick 2's latch let go before its set changes";
  EXPECT_EQ(MappingSetsOf(first, further), sets);
}

}  // namespace
