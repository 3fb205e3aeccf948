// The shaping of an axis: dead zone, edges, output range, curve, the three modes and 14-bit
// pairs, and with every field at its default exactly the messages the encoder sends.
#include "core/axis_shape.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/midi_encoding.h"
#include "tests/core/message_text.h"

namespace {

constexpr MoveMsg kController{kEventController, 0, 1, 0};

// A move as its slots' bytes: "B0 01 40 | -", a pair as "B0 07 40 B0 27 00", "-" for nothing.
std::string Sends(const ShapedMove& move) {
  std::string text;
  for (const AxisSend& slot : move.Slots) {
    if (!text.empty()) {
      text += " | ";
    }
    std::string bytes;
    for (const std::uint32_t message : slot.Messages) {
      if (message != 0) {
        bytes.append(bytes.empty() ? "" : " ").append(MessageBytes(message));
      }
    }
    text.append(bytes.empty() ? "-" : bytes);
  }
  return text;
}

// The positions at which a default shape and MakeMoveMsg disagree, and the first of them.
std::string IdentityFaults(const MoveMsg& mapping, const AxisShape& shape) {
  int faults = 0;
  std::ostringstream first;
  for (std::uint32_t p = 0; p <= 65535; ++p) {
    const auto position = static_cast<std::uint16_t>(p);
    const ShapedMove expected{{AxisSend{{MakeMoveMsg(position, mapping), 0}}, AxisSend{}}};
    const ShapedMove shaped = ShapeMove(position, mapping, shape);
    if (shaped != expected && faults++ == 0) {
      first << " first at " << p << ": " << Sends(shaped) << " for " << Sends(expected);
    }
  }
  return faults == 0 ? "" : std::to_string(faults) + " positions differ," + first.str();
}

TEST(AxisShapeIdentity, DefaultsSendWhatTheEncoderSendsAtEveryPosition) {
  // The seven kinds and, as a hand-edited profile may give them, Event bytes outside them; any
  // non-zero Reverse reverses.
  std::vector<std::uint8_t> events(EventCodes.begin(), EventCodes.end());
  events.insert(events.end(), {0x85, 0xBF, 0xE7, 0xFF});
  for (const std::uint8_t event : events) {
    for (const std::uint8_t reverse : {0, 1, 0x80}) {
      const MoveMsg mapping{event, 5, 70, reverse};
      EXPECT_EQ(IdentityFaults(mapping, AxisShape{}), "")
          << "event 0x" << std::hex << int{event} << " reverse " << int{reverse};
    }
  }
}

// Set to the values an unset field means, or set where the kind ignores them: still the identity.
TEST(AxisShapeIdentity, FieldsSetToTheirMeaningOrIgnoredChangeNothing) {
  for (const std::uint8_t event : EventCodes) {
    const bool pairs = event == kEventController;
    for (const std::uint8_t reverse : {0, 1}) {
      const MoveMsg mapping{event, 2, 7, reverse};
      const std::int32_t top = HighestAxisValue(mapping, AxisShape{});
      const AxisShape explicitRange{.Low = 0, .High = top, .Data2 = 9};
      EXPECT_EQ(IdentityFaults(mapping, explicitRange), "")
          << "Low and High set, event 0x" << std::hex << int{event} << " reverse " << int{reverse};
      if (!pairs) {
        EXPECT_EQ(IdentityFaults(mapping, AxisShape{.Fine = true}), "")
            << "Fine, event 0x" << std::hex << int{event} << " reverse " << int{reverse};
      }
    }
  }
}

struct HighestRow {
  std::uint8_t event;
  bool fine;
  std::uint16_t highest;
};

TEST(HighestAxisValue, IsFourteenBitsForPitchBendAndFineControllersOnly) {
  const HighestRow rows[] = {
      {kEventController, false, 127},  {kEventController, true, 16383},
      {kEventPitchBend, false, 16383}, {kEventPitchBend, true, 16383},
      {kEventNote, true, 127},         {kEventKeyPressure, true, 127},
      {kEventProgram, true, 127},      {kEventAftertouch, true, 127},
  };
  for (const HighestRow& row : rows) {
    EXPECT_EQ(HighestAxisValue({row.event, 0, 1, 0}, AxisShape{.Fine = row.fine}), row.highest)
        << "event 0x" << std::hex << int{row.event} << " fine " << row.fine;
  }
}

// One position of one shaped axis and what it sends.
struct ShapeRow {
  const char* name;
  MoveMsg mapping;
  AxisShape shape;
  std::uint16_t position;
  const char* sends;
};

void PrintTo(const ShapeRow& row, std::ostream* out) {
  *out << row.name;
}

class ShapeTable : public testing::TestWithParam<ShapeRow> {};

TEST_P(ShapeTable, Sends) {
  const ShapeRow& row = GetParam();
  EXPECT_EQ(Sends(ShapeMove(row.position, row.mapping, row.shape)), row.sends);
}

constexpr MoveMsg kPitchBend{kEventPitchBend, 0, 0, 0};
constexpr MoveMsg kReversed{kEventController, 0, 1, 1};
constexpr MoveMsg kFineController{kEventController, 0, 7, 0};  // 14-bit on 7 and 39

const ShapeRow kWholeTravel[] = {
    // Dead zone 2000: each half's live part, 30768 positions, takes half the range.
    {"the dead zone's low rim is the centre", kController, {.Dead = 2000}, 30768, "B0 01 40 | -"},
    {"the dead zone's high rim is the centre", kController, {.Dead = 2000}, 34768, "B0 01 40 | -"},
    {"just below the dead zone", kController, {.Dead = 2000}, 30767, "B0 01 3F | -"},
    {"a quarter of the travel with a dead zone",
     kController,
     {.Dead = 2000},
     15384,
     "B0 01 20 | -"},
    {"three quarters with a dead zone", kController, {.Dead = 2000}, 50152, "B0 01 60 | -"},
    {"the ends with a dead zone", kController, {.Dead = 2000}, 65535, "B0 01 7F | -"},
    // Edge 4000: 0 to 4000 and 61535 to 65535 are the ends.
    {"the low edge's rim is the start", kController, {.Edge = 4000}, 4000, "B0 01 00 | -"},
    {"the high edge's rim is the end", kController, {.Edge = 4000}, 61535, "B0 01 7F | -"},
    {"the high edge's rim is the end, 14-bit", kPitchBend, {.Edge = 4000}, 61535, "E0 7F 7F | -"},
    {"a quarter of the travel between edges", kController, {.Edge = 4000}, 18384, "B0 01 20 | -"},
    {"three quarters between edges", kController, {.Edge = 4000}, 47152, "B0 01 60 | -"},
    {"the centre between edges", kController, {.Edge = 4000}, 32768, "B0 01 40 | -"},
    // Where they overlap the dead zone wins; the rest is an end.
    {"overlap: an edge", kController, {.Dead = 20000, .Edge = 20000}, 10000, "B0 01 00 | -"},
    {"overlap: the dead zone", kController, {.Dead = 20000, .Edge = 20000}, 13000, "B0 01 40 | -"},
    {"overlap: the dead zone's rim",
     kController,
     {.Dead = 20000, .Edge = 20000},
     52768,
     "B0 01 40 | -"},
    {"overlap: past it, the end",
     kController,
     {.Dead = 20000, .Edge = 20000},
     52769,
     "B0 01 7F | -"},
    // Curves at the centre, t = 1/2: 128 * 0.5^e.
    {"curve 100 at the centre", kController, {.Curve = 100}, 32768, "B0 01 08 | -"},
    {"curve 50 at the centre", kController, {.Curve = 50}, 32768, "B0 01 20 | -"},
    {"curve -50 at the centre", kController, {.Curve = -50}, 32768, "B0 01 5A | -"},
    {"curve -100 at the centre", kController, {.Curve = -100}, 32768, "B0 01 6B | -"},
    {"curve 100 at three quarters", kController, {.Curve = 100}, 49152, "B0 01 28 | -"},
    // 128 * 0.2747^4 = 0.73: the first step is still 0, each step as wide as the others.
    {"curve 100 past a quarter", kController, {.Curve = 100}, 18000, "B0 01 00 | -"},
    {"curve 100 at the start", kController, {.Curve = 100}, 0, "B0 01 00 | -"},
    {"curve 100 at the end", kController, {.Curve = 100}, 65535, "B0 01 7F | -"},
    {"curve -100 at the end, 14-bit", kPitchBend, {.Curve = -100}, 65535, "E0 7F 7F | -"},
    {"curve 100 at the centre, 14-bit", kPitchBend, {.Curve = 100}, 32768, "E0 00 08 | -"},
    {"curve 100 just past the start, 14-bit", kPitchBend, {.Curve = 100}, 4096, "E0 00 00 | -"},
    // Output range 20 to 100: 81 steps.
    {"range: the start sends Low", kController, {.Low = 20, .High = 100}, 0, "B0 01 14 | -"},
    {"range: the end sends High", kController, {.Low = 20, .High = 100}, 65535, "B0 01 64 | -"},
    {"range: the centre", kController, {.Low = 20, .High = 100}, 32768, "B0 01 3C | -"},
    {"range: one before the end", kController, {.Low = 20, .High = 100}, 65534, "B0 01 64 | -"},
    {"Low > High: the start", kController, {.Low = 100, .High = 20}, 0, "B0 01 64 | -"},
    {"Low > High: the end", kController, {.Low = 100, .High = 20}, 65535, "B0 01 14 | -"},
    {"Low > High: the centre", kController, {.Low = 100, .High = 20}, 32768, "B0 01 3C | -"},
    {"Low > High, reversed: the start", kReversed, {.Low = 100, .High = 20}, 0, "B0 01 14 | -"},
    {"Low = High everywhere", kController, {.Low = 64, .High = 64}, 65535, "B0 01 40 | -"},
    {"range and curve", kController, {.Low = 20, .High = 100, .Curve = 50}, 32768, "B0 01 28 | -"},
    {"Program in a range",
     {kEventProgram, 3, 1, 0},
     {.Low = 10, .High = 20},
     65535,
     "C3 14 00 | -"},
};

const ShapeRow kFromCentre[] = {
    {"the centre sends Low", kController, {.Mode = AxisMode::FromCentre}, 32768, "B0 01 00 | -"},
    {"the start sends High", kController, {.Mode = AxisMode::FromCentre}, 0, "B0 01 7F | -"},
    {"the end sends High", kController, {.Mode = AxisMode::FromCentre}, 65535, "B0 01 7F | -"},
    {"halfway down", kController, {.Mode = AxisMode::FromCentre}, 16384, "B0 01 40 | -"},
    {"halfway up", kController, {.Mode = AxisMode::FromCentre}, 49152, "B0 01 40 | -"},
    {"the dead zone sends Low",
     kController,
     {.Dead = 2000, .Mode = AxisMode::FromCentre},
     34768,
     "B0 01 00 | -"},
    {"reversed at rest", kReversed, {.Mode = AxisMode::FromCentre}, 32768, "B0 01 00 | -"},
    {"in a range, at rest",
     kController,
     {.Low = 20, .High = 100, .Mode = AxisMode::FromCentre},
     32768,
     "B0 01 14 | -"},
    {"curve 100 halfway",
     kController,
     {.Curve = 100, .Mode = AxisMode::FromCentre},
     16384,
     "B0 01 08 | -"},
    {"Pitch Bend resting in its middle",
     kPitchBend,
     {.Low = 8192, .Mode = AxisMode::FromCentre},
     32768,
     "E0 00 40 | -"},
    {"Pitch Bend from its middle, pushed",
     kPitchBend,
     {.Low = 8192, .Mode = AxisMode::FromCentre},
     0,
     "E0 7F 7F | -"},
    {"Key Pressure on a note",
     {kEventKeyPressure, 1, 60, 0},
     {.Mode = AxisMode::FromCentre},
     65535,
     "A1 3C 7F | -"},
};

constexpr AxisShape kSplit{.Mode = AxisMode::Split, .Data2 = 2};

const ShapeRow kSplitRows[] = {
    {"both halves send Low at the centre", kController, kSplit, 32768, "B0 01 00 | B0 02 00"},
    {"the end: Data1 High, Data2 Low", kController, kSplit, 65535, "B0 01 7F | B0 02 00"},
    {"the start: Data1 Low, Data2 High", kController, kSplit, 0, "B0 01 00 | B0 02 7F"},
    {"halfway up", kController, kSplit, 49152, "B0 01 40 | B0 02 00"},
    {"halfway down", kController, kSplit, 16384, "B0 01 00 | B0 02 40"},
    {"reversed first: the start runs Data1", kReversed, kSplit, 0, "B0 01 7F | B0 02 00"},
    {"same kind and channel", {kEventController, 9, 1, 0}, kSplit, 0, "B9 01 00 | B9 02 7F"},
    {"a dead zone holds both at Low",
     kController,
     {.Dead = 3000, .Mode = AxisMode::Split, .Data2 = 2},
     29768,
     "B0 01 00 | B0 02 00"},
    {"each half curved",
     kController,
     {.Curve = 100, .Mode = AxisMode::Split, .Data2 = 2},
     16384,
     "B0 01 00 | B0 02 08"},
    {"each half in the range",
     kController,
     {.Low = 30, .High = 90, .Mode = AxisMode::Split, .Data2 = 2},
     65535,
     "B0 01 5A | B0 02 1E"},
    {"notes",
     {kEventNote, 0, 60, 0},
     {.Mode = AxisMode::Split, .Data2 = 62},
     0,
     "90 3C 00 | 90 3E 7F"},
};

const ShapeRow kFourteenBit[] = {
    {"a pair: the end", kFineController, {.Fine = true}, 65535, "B0 07 7F B0 27 7F | -"},
    {"a pair: the start", kFineController, {.Fine = true}, 0, "B0 07 00 B0 27 00 | -"},
    {"a pair: the centre", kFineController, {.Fine = true}, 32768, "B0 07 40 B0 27 00 | -"},
    {"a pair: 4 positions a step", kFineController, {.Fine = true}, 4, "B0 07 00 B0 27 01 | -"},
    {"a pair: 128 is coarse 1", kFineController, {.Fine = true}, 512, "B0 07 01 B0 27 00 | -"},
    {"a pair in a range",
     kFineController,
     {.Low = 1000, .High = 2000, .Fine = true},
     32768,
     "B0 07 0B B0 27 5C | -"},
    {"a pair from the centre",
     kFineController,
     {.Mode = AxisMode::FromCentre, .Fine = true},
     16384,
     "B0 07 40 B0 27 00 | -"},
    {"pairs split",
     kFineController,
     {.Mode = AxisMode::Split, .Data2 = 8, .Fine = true},
     0,
     "B0 07 00 B0 27 00 | B0 08 7F B0 28 7F"},
    {"the fine number keeps 7 bits",
     {kEventController, 0, 100, 0},
     {.Fine = true},
     65535,
     "B0 64 7F B0 04 7F | -"},
    {"Pitch Bend ignores Fine", kPitchBend, {.Fine = true}, 32768, "E0 00 40 | -"},
    {"Program ignores Fine", {kEventProgram, 0, 7, 0}, {.Fine = true}, 65535, "C0 7F 00 | -"},
    {"Note ignores Fine", {kEventNote, 0, 7, 0}, {.Fine = true}, 65535, "90 07 7F | -"},
};

// Values no dialog gives, from a hand-edited profile: each field is held to its range.
const ShapeRow kOutOfRange[] = {
    {"High above the kind's top", kController, {.High = 500}, 65535, "B0 01 7F | -"},
    {"Low below 0", kController, {.Low = -5, .High = 10}, 0, "B0 01 00 | -"},
    {"a 7-bit Low from a 14-bit range", kController, {.Low = 16000}, 0, "B0 01 7F | -"},
    {"the widest dead zone", kController, {.Dead = 40000}, 65535, "B0 01 40 | -"},
    {"the widest dead zone leaves the start", kController, {.Dead = 40000}, 0, "B0 01 00 | -"},
    {"the widest edges", kController, {.Edge = 40000}, 32767, "B0 01 00 | -"},
    {"a negative dead zone", kController, {.Dead = -100}, 32767, "B0 01 3F | -"},
    {"a curve past 100", kController, {.Curve = 300}, 32768, "B0 01 08 | -"},
    {"a curve under -100", kController, {.Curve = -300}, 32768, "B0 01 6B | -"},
    {"an unknown mode is the whole travel",
     kController,
     {.Mode = static_cast<AxisMode>(7), .Data2 = 2},
     0,
     "B0 01 00 | -"},
};

std::string RowName(const testing::TestParamInfo<ShapeRow>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(WholeTravel, ShapeTable, testing::ValuesIn(kWholeTravel), RowName);
INSTANTIATE_TEST_SUITE_P(FromCentre, ShapeTable, testing::ValuesIn(kFromCentre), RowName);
INSTANTIATE_TEST_SUITE_P(Split, ShapeTable, testing::ValuesIn(kSplitRows), RowName);
INSTANTIATE_TEST_SUITE_P(FourteenBit, ShapeTable, testing::ValuesIn(kFourteenBit), RowName);
INSTANTIATE_TEST_SUITE_P(OutOfRange, ShapeTable, testing::ValuesIn(kOutOfRange), RowName);

// Over every position: each slot's value moves one way only on each side of the centre, and
// reaches Low and High where the mode says. Returns the first fault, or nothing.
std::string TravelFaults(const MoveMsg& mapping, const AxisShape& shape) {
  const std::int32_t low = shape.Low.value_or(0);
  const std::int32_t high = shape.High.value_or(HighestAxisValue(mapping, shape));
  const int up = low <= high ? 1 : -1;  // the sign of a step towards High
  // For each slot, the sign its value may change by going up through positions, below and
  // above the centre.
  struct Slope {
    int below;
    int above;
  };
  Slope slopes[kAxisSlotCount] = {{up, up}, {0, 0}};
  if (shape.Mode == AxisMode::FromCentre) {
    slopes[0] = {-up, up};
  } else if (shape.Mode == AxisMode::Split) {
    slopes[0] = {0, up};
    slopes[1] = {-up, 0};
  }
  std::ostringstream fault;
  AxisValues last = ShapeValues(0, mapping, shape);
  for (std::uint32_t p = 1; p <= 65535 && fault.str().empty(); ++p) {
    const AxisValues now = ShapeValues(static_cast<std::uint16_t>(p), mapping, shape);
    for (std::size_t slot = 0; slot < kAxisSlotCount; ++slot) {
      const int slope = p <= 32768 ? slopes[slot].below : slopes[slot].above;
      const int change = now[slot] - last[slot];
      if (change * slope < 0 || (slope == 0 && change != 0)) {
        fault << "slot " << slot << " goes from " << last[slot] << " to " << now[slot] << " at "
              << p;
      }
    }
    last = now;
  }
  const AxisValues start = ShapeValues(0, mapping, shape);
  const AxisValues centre = ShapeValues(32768, mapping, shape);
  const AxisValues end = ShapeValues(65535, mapping, shape);
  AxisValues expected[3] = {
      {static_cast<std::uint16_t>(low), 0}, {0, 0}, {static_cast<std::uint16_t>(high), 0}};
  if (shape.Mode == AxisMode::FromCentre) {
    expected[0][0] = static_cast<std::uint16_t>(high);
    expected[1][0] = static_cast<std::uint16_t>(low);
  } else if (shape.Mode == AxisMode::Split) {
    expected[0] = {static_cast<std::uint16_t>(low), static_cast<std::uint16_t>(high)};
    expected[1] = {static_cast<std::uint16_t>(low), static_cast<std::uint16_t>(low)};
    expected[2] = {static_cast<std::uint16_t>(high), static_cast<std::uint16_t>(low)};
  }
  if (start != expected[0] || end != expected[2]) {
    fault << " the ends send " << start[0] << "/" << start[1] << " and " << end[0] << "/" << end[1];
  }
  if (shape.Mode != AxisMode::Whole && centre != expected[1]) {
    fault << " the centre sends " << centre[0] << "/" << centre[1];
  }
  return fault.str();
}

TEST(AxisShapeTravel, EverySlotRunsOneWayAndReachesItsEnds) {
  const std::int32_t curves[] = {-100, -37, 0, 1, 37, 100};
  const std::pair<std::int32_t, std::int32_t> deadAndEdge[] = {{0, 0}, {5000, 3000}};
  const AxisMode modes[] = {AxisMode::Whole, AxisMode::FromCentre, AxisMode::Split};
  const MoveMsg kinds[] = {kController, kPitchBend};
  for (const MoveMsg& mapping : kinds) {
    const bool wide = mapping.Event == kEventPitchBend;
    const std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>> ranges[] = {
        {std::nullopt, std::nullopt}, {wide ? 16000 : 100, wide ? 300 : 20}};
    for (const auto& [low, high] : ranges) {
      for (const auto& [dead, edge] : deadAndEdge) {
        for (const AxisMode mode : modes) {
          for (const std::int32_t curve : curves) {
            const AxisShape shape{
                .Low = low, .High = high, .Dead = dead, .Edge = edge, .Curve = curve, .Mode = mode};
            EXPECT_EQ(TravelFaults(mapping, shape), "")
                << "event 0x" << std::hex << int{mapping.Event} << std::dec << " Low "
                << low.value_or(-1) << " High " << high.value_or(-1) << " dead " << dead << " edge "
                << edge << " mode " << int(mode) << " curve " << curve;
          }
        }
      }
    }
  }
}

// The converter keeps the last move sent for each slot and sends a slot whose move changed:
// crossing the centre of a split axis sends the half that was left its Low.
TEST(AxisShapeSplit, CrossingTheCentreSendsTheHalfLeftItsLow) {
  std::vector<std::string> sent;
  ShapedMove last;
  for (const std::uint16_t position : {49152, 49153, 16384}) {
    const ShapedMove move = ShapeMove(position, kController, kSplit);
    for (std::size_t slot = 0; slot < kAxisSlotCount; ++slot) {
      if (move.Slots[slot] != last.Slots[slot]) {
        sent.push_back(MessageBytes(move.Slots[slot].Messages[0]));
      }
    }
    last = move;
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"B0 01 40", "B0 02 00", "B0 01 00", "B0 02 40"}));
}

}  // namespace

namespace {

struct InPlayRow {
  std::uint16_t position;
  std::uint8_t reverse;
  AxisMode mode;
  std::size_t slot;
};

TEST(SlotInPlay, IsTheSplitsHalfThePositionIsIn) {
  const InPlayRow rows[] = {
      {0, 0, AxisMode::Split, 1},      {32767, 0, AxisMode::Split, 1},
      {32768, 0, AxisMode::Split, 0},  {65535, 0, AxisMode::Split, 0},
      {0, 1, AxisMode::Split, 0},      {32767, 1, AxisMode::Split, 0},
      {32768, 1, AxisMode::Split, 1},  {0, 0, AxisMode::Whole, 0},
      {0, 0, AxisMode::FromCentre, 0},
  };
  for (const InPlayRow& row : rows) {
    EXPECT_EQ(SlotInPlay(row.position, {kEventController, 0, 1, row.reverse}, {.Mode = row.mode}),
              row.slot)
        << row.position << " reverse " << int{row.reverse} << " mode " << int(row.mode);
  }
}

TEST(ShowAxisSend, ShowsAMessageAsTheStripDoesAndAPairWhole) {
  EXPECT_EQ(ShowAxisSend({{0x004001B0u, 0}}), " 64");
  EXPECT_EQ(ShowAxisSend({{0x000000E0u, 0}}), "-8192");
  EXPECT_EQ(ShowAxisSend({{0x000507B0u, 0x000127B0u}}), "641");
  EXPECT_EQ(ShowAxisSend({{0x007F07B0u, 0x007F27B0u}}), "16383");
  EXPECT_EQ(ShowAxisSend({{0x000007B0u, 0x000227B0u}}), "  2");
}

}  // namespace
