// The converter with shaped axes: each slot of an axis compared with what it sent last, the
// order of a split's two halves, 14-bit pairs, the strip, and with default shapes exactly the
// messages the encoder sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "core/joystick_events.h"
#include "core/midi_encoding.h"
#include "tests/core/message_text.h"
#include "tests/fakes/recording_display.h"
#include "tests/fakes/recording_mm_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> SentBytes(const RecordingMmSystem& mm) {
  return MessagesBytes(mm.Sent());
}

// X on controller 1, Y on Pitch Bend reversed, Z on controller 11, all on channel 1; an output
// open.
class ShapedConverter : public testing::Test {
 protected:
  ShapedConverter() {
    state.XText = &xText;
    state.YText = &yText;
    state.MidiOut = 7;
    state.XMove = MoveMsg{kEventController, 0, 1, 0};
    state.YMove = MoveMsg{kEventPitchBend, 0, 0, 1};
    state.Extra.Axes[0] = MoveMsg{kEventController, 0, 11, 0};
  }

  void MoveX(std::uint16_t x) { MoveX(mm, x); }
  void MoveX(RecordingMmSystem& to, std::uint16_t x) { OnJoyMove(state, to, 32768u << 16 | x); }

  RecordingMmSystem mm;
  RecordingDisplay xText{"X"};
  RecordingDisplay yText{"Y"};
  ConverterState state;
};

// A sweep over the whole travel, both ways: with default shapes every axis sends, and stores, the
// described messages, each once per change.
TEST_F(ShapedConverter, DefaultShapesSendTheDescribedMessagesOverAWholeSweep) {
  std::vector<std::uint32_t> expected;
  std::uint32_t lastX = 0;
  std::uint32_t lastY = 0;
  std::uint32_t lastZ = 0;
  const auto expect = [&](std::uint32_t message, std::uint32_t& last) {
    if (message != last) {
      expected.push_back(message);
      last = message;
    }
  };
  for (int step = 0; step <= 2 * 4096; ++step) {
    const int p = step <= 4096 ? step * 16 : (2 * 4096 - step) * 16 + 7;
    const auto position = static_cast<std::uint16_t>(std::min(p, 65535));
    OnJoyMove(state, mm, static_cast<std::uint32_t>(65535 - position) << 16 | position);
    OnJoyAxisMove(state, mm, 0, position);
    expect(MakeMoveMsg(position, state.XMove), lastX);
    expect(MakeMoveMsg(static_cast<std::uint16_t>(65535 - position), state.YMove), lastY);
    expect(MakeMoveMsg(position, state.Extra.Axes[0]), lastZ);
  }
  EXPECT_EQ(mm.Sent(), expected);
  EXPECT_EQ(state.LastX, lastX);
  EXPECT_EQ(state.LastY, lastY);
  EXPECT_EQ(state.Extra.LastAxes[0], lastZ);
  EXPECT_EQ(xText.Text, ShowValue(lastX));
  EXPECT_EQ(yText.Text, ShowValue(lastY));
}

// One row: X's mapping and shape, the positions X moves through, and what goes out and shows.
struct MovesRow {
  const char* name;
  MoveMsg mapping;
  AxisShape shape;
  std::vector<std::uint16_t> positions;
  std::vector<std::string> sent;
  std::vector<std::string> shown;
};

void PrintTo(const MovesRow& row, std::ostream* out) {
  *out << row.name;
}

class ShapedMoves : public ShapedConverter, public testing::WithParamInterface<MovesRow> {};

TEST_P(ShapedMoves, SendEachSlotWhenItChanges) {
  const MovesRow& row = GetParam();
  state.XMove = row.mapping;
  state.Shaping.Shapes[0] = row.shape;
  for (const std::uint16_t position : row.positions) {
    MoveX(position);
  }
  // Y rests at the centre and sends once, at the first move.
  std::vector<std::string> sent = SentBytes(mm);
  ASSERT_FALSE(sent.empty());
  std::erase(sent, "E0 7F 3F");
  EXPECT_EQ(sent, row.sent);
  EXPECT_EQ(xText.History, row.shown);
}

constexpr MoveMsg kCc1{kEventController, 0, 1, 0};
constexpr MoveMsg kCc7{kEventController, 0, 7, 0};

const MovesRow kMoves[] = {
    {"from the centre: rests at 0, rises either way",
     kCc1,
     {.Mode = AxisMode::FromCentre},
     {32768, 32900, 16384, 0, 49152, 65535},
     {"B0 01 00", "B0 01 40", "B0 01 7F", "B0 01 40", "B0 01 7F"},
     {"  0", " 64", "127", " 64", "127"}},
    {"a dead zone keeps a wobbling stick quiet",
     kCc1,
     {.Dead = 2000},
     {32768, 31000, 34500, 32768, 30000},
     {"B0 01 40", "B0 01 3E"},
     {" 64", " 62"}},
    {"split: each half its own controller, the centre sends both Lows",
     kCc1,
     {.Mode = AxisMode::Split, .Data2 = 2},
     {32768, 49152, 65535, 49152},
     {"B0 02 00", "B0 01 00", "B0 01 40", "B0 01 7F", "B0 01 40"},
     {"  0", " 64", "127", " 64"}},
    {"split: crossing the centre sends the half left its Low first",
     kCc1,
     {.Mode = AxisMode::Split, .Data2 = 2},
     {65535, 0, 65535},
     {"B0 02 00", "B0 01 7F", "B0 01 00", "B0 02 7F", "B0 02 00", "B0 01 7F"},
     {"127", "127", "127"}},
    // A kind without a number sends both halves as one message: the one the stick is in last.
    {"split on Pitch Bend ends where the stick is",
     {kEventPitchBend, 0, 0, 0},
     {.Mode = AxisMode::Split},
     {65535, 0},
     {"E0 00 00", "E0 7F 7F", "E0 00 00", "E0 7F 7F"},
     {"8191", "8191"}},
    {"split reversed: position 0 runs the mapping's number",
     {kEventController, 0, 1, 1},
     {.Mode = AxisMode::Split, .Data2 = 2},
     {0, 65535},
     {"B0 02 00", "B0 01 7F", "B0 01 00", "B0 02 7F"},
     {"127", "127"}},
    {"14-bit: the pair goes out whole, the strip shows all 14 bits",
     kCc7,
     {.Fine = true},
     {32768, 32772, 32773, 65535},
     {"B0 07 40", "B0 27 00", "B0 07 40", "B0 27 01", "B0 07 7F", "B0 27 7F"},
     {"8192", "8193", "16383"}},
    {"14-bit in a range: Low and High in 0 to 16383",
     kCc7,
     {.Low = 1000, .High = 2000, .Fine = true},
     {0, 65535},
     {"B0 07 07", "B0 27 68", "B0 07 0F", "B0 27 50"},
     {"1000", "2000"}},
    {"curved and ranged",
     kCc1,
     {.Low = 20, .High = 100, .Curve = 50},
     {0, 32768, 65535},
     {"B0 01 14", "B0 01 28", "B0 01 64"},
     {" 20", " 40", "100"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ShapedMoves, testing::ValuesIn(kMoves),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(ShapedConverter, TheRecordKeepsSlot0sFirstMessageAndTheRestBesideIt) {
  state.Shaping.Shapes[0] = {.Fine = true};
  state.XMove.Data1 = 7;
  MoveX(32772);
  EXPECT_EQ(state.LastX, 0x004007B0u);
  EXPECT_EQ(state.Shaping.LastFine[0], 0x000127B0u);

  state.Shaping.Shapes[0] = {.Mode = AxisMode::Split, .Data2 = 2};
  MoveX(0);
  EXPECT_EQ(state.LastX, 0x000007B0u);
  EXPECT_EQ(state.Shaping.LastFine[0], 0u);
  EXPECT_EQ(state.Shaping.LastSecond[0], (AxisSend{{0x007F02B0u, 0}}));
}

// The split's second half, once off, sends nothing more, and its last send is let go.
TEST_F(ShapedConverter, LeavingSplitModeSendsNothingForTheSecondHalf) {
  state.Shaping.Shapes[0] = {.Mode = AxisMode::Split, .Data2 = 2};
  MoveX(0);
  state.Shaping.Shapes[0] = {};
  RecordingMmSystem after;
  MoveX(after, 0);
  MoveX(after, 16);
  EXPECT_THAT(SentBytes(after), IsEmpty());
  EXPECT_EQ(state.Shaping.LastSecond[0], AxisSend{});
  MoveX(after, 512);
  EXPECT_THAT(SentBytes(after), ElementsAre("B0 01 01"));
  EXPECT_EQ(xText.Text, "  1");
}

TEST_F(ShapedConverter, AFurtherAxisIsShapedByItsOwnShape) {
  state.Shaping.Shapes[2] = {.Mode = AxisMode::FromCentre};  // Z
  state.Shaping.Shapes[3] = {.Curve = 100};                  // R, not mapped: nothing
  OnJoyAxisMove(state, mm, 0, 32768);
  OnJoyAxisMove(state, mm, 0, 0);
  OnJoyAxisMove(state, mm, 1, 0);
  EXPECT_THAT(SentBytes(mm), ElementsAre("B0 0B 00", "B0 0B 7F"));
  EXPECT_EQ(state.Extra.LastAxes[0], 0x007F0BB0u);
  EXPECT_THAT(xText.History, IsEmpty());
}

TEST_F(ShapedConverter, NothingIsSentOrRememberedWithNoOutputOpen) {
  state.MidiOut = 0;
  state.Shaping.Shapes[0] = {.Mode = AxisMode::Split, .Data2 = 2, .Fine = true};
  MoveX(0);
  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_EQ(state.Shaping.LastSecond[0], AxisSend{});
  EXPECT_EQ(state.Shaping.LastFine[0], 0u);
  EXPECT_EQ(xText.Text, "X");
}

}  // namespace
