// The gamepad's controls beyond X, Y, A and B: the further axes, buttons and hat directions,
// each with a mapping of its own, encoded as X, Y, A and B are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "core/joystick_events.h"
#include "tests/core/message_text.h"
#include "tests/fakes/recording_display.h"
#include "tests/fakes/recording_mm_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> SentBytes(const RecordingMmSystem& mm) {
  return MessagesBytes(mm.Sent());
}

TEST(ExtraControls, StartAsNoneAndSendNothing) {
  ConverterState state;
  state.MidiOut = 7;
  RecordingMmSystem mm;

  for (std::size_t axis = 0; axis < kExtraAxisCount; ++axis) {
    OnJoyAxisMove(state, mm, axis, 65535);
  }
  OnJoyButtonDown(state, mm, JOY_BUTTON3CHG | JOY_BUTTON4CHG);
  OnJoyButtonUp(state, mm, JOY_BUTTON3CHG | JOY_BUTTON4CHG);
  OnJoyMoreButtonDown(state, mm, 0xFFFF);
  OnJoyMoreButtonUp(state, mm, 0xFFFF);

  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_THAT(state.Extra.LastAxes, ElementsAre(0u, 0u, 0u, 0u));
}

// An open output, X, Y, A and B mapped, and every extra control mapped: axis i to
// controller 10 + i on channel i + 2, button C + i to note 60 + i on channel i + 1, hat
// direction i to controller 20 + i on channel 16.
class ExtraConverter : public testing::Test {
 protected:
  ExtraConverter() {
    state.XText = &xText;
    state.YText = &yText;
    state.MidiOut = 7;
    state.XMove = MoveMsg{kEventController, 0, 1, 0};
    state.YMove = MoveMsg{kEventPitchBend, 0, 0, 1};
    state.AButton = ButtonMsg{kEventController, 0, 64, 0, 127};
    state.BButton = ButtonMsg{kEventController, 1, 65, 1, 126};
    for (std::uint8_t i = 0; i < kExtraAxisCount; ++i) {
      state.Extra.Axes[i] = {kEventController, static_cast<std::uint8_t>(i + 1),
                             static_cast<std::uint8_t>(10 + i), 0};
    }
    for (std::uint8_t i = 0; i < kExtraButtonCount; ++i) {
      state.Extra.Buttons[i] = {kEventNote, i, static_cast<std::uint8_t>(60 + i), 0, 100};
    }
    for (std::uint8_t i = 0; i < kHatDirectionCount; ++i) {
      state.Extra.Hat[i] = {kEventController, 15, static_cast<std::uint8_t>(20 + i), 0, 127};
    }
  }

  RecordingMmSystem mm;
  RecordingDisplay xText{"X"};
  RecordingDisplay yText{"Y"};
  ConverterState state;
};

TEST_F(ExtraConverter, EachAxisIsComparedWithItsOwnLastMessage) {
  // 16384 and 16895 are one step of 512 for Z: one message; R at the same position sends its
  // own, and neither touches X, Y or the strip.
  OnJoyAxisMove(state, mm, 0, 16384);
  OnJoyAxisMove(state, mm, 0, 16895);
  OnJoyAxisMove(state, mm, 1, 16384);
  OnJoyAxisMove(state, mm, 0, 16896);
  OnJoyAxisMove(state, mm, 3, 0xFFFF0000u | 65535);  // the high half of lParam is not read

  EXPECT_THAT(SentBytes(mm), ElementsAre("B1 0A 20", "B2 0B 20", "B1 0A 21", "B4 0D 7F"));
  EXPECT_THAT(state.Extra.LastAxes, ElementsAre(0x00210AB1u, 0x00200BB2u, 0u, 0x007F0DB4u));
  EXPECT_EQ(state.LastX, 0u);
  EXPECT_THAT(xText.History, IsEmpty());
  EXPECT_THAT(yText.History, IsEmpty());
}

TEST_F(ExtraConverter, AnExtraAxisIsReversedAndMappedToAnyKindAsXIs) {
  state.Extra.Axes[2] = {kEventPitchBend, 0, 0, 1};
  OnJoyAxisMove(state, mm, 2, 32768);
  state.Extra.Axes[2].Channel = 3;  // a mapping edit: the same value sends again
  OnJoyAxisMove(state, mm, 2, 32768);
  state.Extra.Axes[2].Event = kEventNone;
  OnJoyAxisMove(state, mm, 2, 0);

  EXPECT_THAT(SentBytes(mm), ElementsAre("E0 7F 3F", "E3 7F 3F"));
}

TEST_F(ExtraConverter, NothingIsSentOrRememberedWithNoOutputOpen) {
  state.MidiOut = 0;
  OnJoyAxisMove(state, mm, 0, 65535);
  OnJoyButtonDown(state, mm, JOY_BUTTON3CHG);
  OnJoyMoreButtonDown(state, mm, 0xFFFF);

  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_EQ(state.Extra.LastAxes[0], 0u);
}

// One row: the change bits of a button message and what its press and its release send.
struct ButtonBitsRow {
  const char* name;
  bool more;  // MM_JOY1MOREBUTTON..., else MM_JOY1BUTTON...
  std::uint16_t wParam;
  std::vector<std::string> down;
  std::vector<std::string> up;
};

void PrintTo(const ButtonBitsRow& row, std::ostream* out) {
  *out << row.name;
}

class ExtraButtonBits : public ExtraConverter, public testing::WithParamInterface<ButtonBitsRow> {};

TEST_P(ExtraButtonBits, SelectTheirMappingsInOrder) {
  const ButtonBitsRow& row = GetParam();
  RecordingMmSystem up;
  if (row.more) {
    EXPECT_EQ(OnJoyMoreButtonDown(state, mm, row.wParam), 0);
    EXPECT_EQ(OnJoyMoreButtonUp(state, up, row.wParam), 0);
  } else {
    EXPECT_EQ(OnJoyButtonDown(state, mm, row.wParam), 0);
    EXPECT_EQ(OnJoyButtonUp(state, up, row.wParam), 0);
  }
  EXPECT_EQ(SentBytes(mm), row.down);
  EXPECT_EQ(SentBytes(up), row.up);
}

const ButtonBitsRow kButtonBits[] = {
    {"C", false, JOY_BUTTON3CHG | JOY_BUTTON3, {"90 3C 64"}, {"90 3C 00"}},
    {"D", false, JOY_BUTTON4CHG, {"91 3D 64"}, {"91 3D 00"}},
    {"A to D: A and B first",
     false,
     0x0F0F,
     {"B0 40 7F", "B1 41 7E", "90 3C 64", "91 3D 64"},
     {"B0 40 00", "B1 41 01", "90 3C 00", "91 3D 00"}},
    {"state bits alone", false, JOY_BUTTON3 | JOY_BUTTON4, {}, {}},
    {"E", true, 0x0001, {"92 3E 64"}, {"92 3E 00"}},
    {"P", true, 0x0800, {"9D 49 64"}, {"9D 49 00"}},
    {"Hat Up", true, JOY_HATUP, {"BF 14 7F"}, {"BF 14 00"}},
    {"Hat Left", true, JOY_HATLEFT, {"BF 17 7F"}, {"BF 17 00"}},
    {"Hat Right and Down, a diagonal",
     true,
     JOY_HATRIGHT | JOY_HATDOWN,
     {"BF 15 7F", "BF 16 7F"},
     {"BF 15 00", "BF 16 00"}},
    {"P before the hat",
     true,
     JOY_HATUP | 0x0800,
     {"9D 49 64", "BF 14 7F"},
     {"9D 49 00", "BF 14 00"}},
    {"no change bits", true, 0, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Bits, ExtraButtonBits, testing::ValuesIn(kButtonBits),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(ExtraConverter, ExtraButtonsAreNeverComparedAndANoneOneSendsNothing) {
  state.Extra.Buttons[3].Event = kEventNone;  // F
  OnJoyMoreButtonDown(state, mm, 0x0001 | 0x0002);
  OnJoyMoreButtonDown(state, mm, 0x0001);

  EXPECT_THAT(SentBytes(mm), ElementsAre("92 3E 64", "92 3E 64"));
}

TEST_F(ExtraConverter, XYAndABSendAsBeforeBesideMappedExtras) {
  OnJoyMove(state, mm, 65535 | 32768u << 16);
  OnJoyButtonDown(state, mm, JOY_BUTTON1CHG | JOY_BUTTON1);

  EXPECT_THAT(SentBytes(mm), ElementsAre("B0 01 7F", "E0 7F 3F", "B0 40 7F"));
  EXPECT_THAT(state.Extra.LastAxes, ElementsAre(0u, 0u, 0u, 0u));
}

}  // namespace
