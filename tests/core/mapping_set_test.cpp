// A joystick's whole mapping set: taken out of the converter and put in, and the switch from one
// set to another, which sends what the new set makes of where the axes stand.
#include "core/mapping_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/joystick_events.h"
#include "tests/core/message_text.h"
#include "tests/fakes/recording_display.h"
#include "tests/fakes/recording_mm_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A set with every part of it off its default.
MappingSet EveryPartChanged() {
  MappingSet set;
  set.XMove = {kEventController, 1, 7, 1};
  set.YMove = {kEventPitchBend, 2, 0, 0};
  set.AButton = {kEventNote, 0, 60, 0, 100};
  set.BButton = {kEventProgram, 3, 0, 1, 2};
  set.Axes[3] = {kEventAftertouch, 4, 0, 0};
  set.Buttons[13] = {kEventNote, 9, 36, 0, 127};
  set.Hat[1] = {kEventController, 0, 20, 0, 127};
  set.Shapes[5].Curve = 40;
  set.Keys[19].Toggle = true;
  set.Keys[0].More[2] = {kEventNote, 0, 67, 0, 80};
  return set;
}

TEST(MappingSet, ComesOutOfTheConverterAsItWasPutIn) {
  ConverterState state;
  state.Threshold = 300;
  state.LastX = 0x123;
  state.Presses.Presets.Next = 4;
  state.Presses.Pressed[2].Held = true;
  state.Positions[0] = 5;
  const MappingSet set = EveryPartChanged();

  PutMappingSet(state, set);

  EXPECT_EQ(MappingSetOf(state), set);
  EXPECT_EQ(state.XMove, set.XMove);
  EXPECT_EQ(state.Extra.Hat[1], set.Hat[1]);
  EXPECT_EQ(state.Shaping.Shapes[5].Curve, 40);
  // What belongs to the run, not the set, stays.
  EXPECT_EQ(state.Threshold, 300);
  EXPECT_EQ(state.LastX, 0x123u);
  EXPECT_EQ(state.Presses.Presets.Next, 4u);
  EXPECT_TRUE(state.Presses.Pressed[2].Held);
  EXPECT_EQ(state.Positions[0], 5);
}

TEST(MappingSet, ADefaultSetIsWhatAConverterStartsWith) {
  EXPECT_EQ(MappingSetOf(ConverterState{}), MappingSet{});
}

// The converter on an open output, X a controller and Y Pitch Bend, with the stick moved to X
// 65535, Y 32768 and Z 0: what each switch sends.
class Switch : public testing::Test {
 protected:
  Switch() {
    state.MidiOut = 7;
    state.XText = &xText;
    state.XMove = {kEventController, 0, 1, 0};
    state.YMove = {kEventPitchBend, 0, 0, 0};
  }
  void MoveThere() {
    OnJoyMove(state, mm, 65535 | 32768u << 16);
    OnJoyAxisMove(state, mm, 0, 0);
    mm.Log().Clear();
    sentBefore = mm.Sent().size();
  }
  std::vector<std::string> SentSince() const {
    const std::vector<std::uint32_t> sent = mm.Sent();
    return MessagesBytes({sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end()});
  }
  MappingSet Next() const { return MappingSetOf(state); }

  RecordingMmSystem mm;
  RecordingDisplay xText{"X"};
  ConverterState state;
  std::size_t sentBefore = 0;
};

TEST_F(Switch, EachAxisTheNewSetMapsSendsWhereItStands) {
  MoveThere();
  MappingSet next = Next();
  next.XMove = {kEventController, 0, 7, 0};
  next.Axes[0] = {kEventController, 2, 11, 1};  // Z, reversed: 127 at 0
  next.Axes[1] = {kEventController, 2, 12, 0};  // R never moved: nothing
  SwitchMappingSet(state, mm, next);
  EXPECT_THAT(SentSince(), ElementsAre("B0 07 7F", "B2 0B 7F"))
      << "Y's message is the one it sent last";
  EXPECT_EQ(xText.History.back(), "127");
  EXPECT_EQ(MappingSetOf(state), next);
}

TEST_F(Switch, TheNewSetsShapesApplyAtOnce) {
  MoveThere();
  MappingSet next = Next();
  next.YMove = {kEventController, 0, 2, 0};
  next.Shapes[1].Mode = AxisMode::FromCentre;  // Y at its centre: its Low
  next.Shapes[0].High = 100;
  SwitchMappingSet(state, mm, next);
  EXPECT_THAT(SentSince(), ElementsAre("B0 01 64", "B0 02 00"));
}

TEST_F(Switch, NothingIsSentForAxesNotYetMovedOrWithoutAnOutput) {
  MappingSet next = Next();
  next.XMove.Data1 = 9;
  SwitchMappingSet(state, mm, next);
  EXPECT_THAT(mm.Calls(), IsEmpty()) << "no move seen yet";

  MoveThere();
  state.MidiOut = 0;
  next.XMove.Data1 = 10;
  SwitchMappingSet(state, mm, next);
  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_EQ(state.XMove.Data1, 10);
}

TEST_F(Switch, TheSameSetAgainSendsNothing) {
  MoveThere();
  SwitchMappingSet(state, mm, Next());
  EXPECT_THAT(mm.Calls(), IsEmpty());
}

}  // namespace
