/*
 * Checks how axis positions and button values become packed MIDI short messages, and which number
 * is shown for such a message. Two tables of worked rows drive the parameterized tests, which
 * reuse the data bytes of one event kind for others that share its layout; the plain tests then
 * sweep channels, steps and data bytes. Messages come from MakeMoveMsg, MakeButtonMsg or
 * PackShortMsg and are compared as MessageBytes text, as raw numbers or through ShowValue. The
 * status is the lowest byte of a message and the two data bytes follow above it, so 0x4001B0 reads
 * B0 01 40.
 */
#include "core/midi_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/message_text.h"

namespace {

// Channel byte 0 is channel 1, so the status byte equals the event code itself.
MoveMsg Axis(std::uint8_t event, bool reversed, std::uint8_t data1 = 1) {
  return MoveMsg{event, 0, data1, static_cast<std::uint8_t>(reversed ? 1 : 0)};
}

// The value fills both the Up and the Down field, so a test gets the same bytes whichever of the
// two MakeButtonMsg reads.
ButtonMsg Button(std::uint8_t event, std::int16_t value, std::uint8_t data1 = 64) {
  return ButtonMsg{event, 0, data1, value, value};
}

// One row of the axis table: channel 1, the Controller mapping on controller 1.
struct AxisRow {
  // Raw joystick travel, 0 to 65535, with 32768 as the centre.
  std::uint16_t position;
  bool reversed;
  // Hex text, status first. The test cuts the status off by position, so it must stay two digits
  // wide.
  const char* controller;
  int controllerShown;
  // The value stands in the first data byte here and the second stays 00.
  const char* program;
  int programShown;
  const char* pitchBend;
  // Counted from the centre as (second byte - 64) * 128 + first byte: E0 7F 00 shows -8192 + 127 =
  // -8065.
  int pitchBendShown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AxisRow; without it a failure would print the row as raw bytes.
void PrintTo(const AxisRow& row, std::ostream* os) {
  *os << row.position << (row.reversed ? " reversed" : "");
}

class AxisTable : public testing::TestWithParam<AxisRow> {};

TEST_P(AxisTable, EncodesAndShowsEveryKind) {
  const AxisRow& row = GetParam();
  struct Kind {
    std::uint8_t event;
    std::string bytes;
    int shown;
  };
  // Note and Key Pressure give the Controller bytes, Aftertouch the Program bytes.
  const std::string cc = row.controller + 2;
  // Skipping two characters drops the status but keeps the space after it: "C0 40 00" leaves " 40
  // 00", ready to follow "D0".
  const std::string prog = row.program + 2;
  const Kind kinds[] = {
      {kEventController, row.controller, row.controllerShown},
      {kEventNote, "90" + cc, row.controllerShown},
      {kEventKeyPressure, "A0" + cc, row.controllerShown},
      {kEventProgram, row.program, row.programShown},
      {kEventAftertouch, "D0" + prog, row.programShown},
      {kEventPitchBend, row.pitchBend, row.pitchBendShown},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(testing::Message() << "event 0x" << std::hex << int{kind.event});
    const std::uint32_t message = MakeMoveMsg(row.position, Axis(kind.event, row.reversed));
    EXPECT_EQ(MessageBytes(message), kind.bytes);
    // A short message fills three bytes, so the fourth must stay zero.
    EXPECT_EQ(message >> 24, 0u);
    // stoi skips the padding on the left, so this compares the number and leaves its layout to the
    // ShowValue tests.
    EXPECT_EQ(std::stoi(ShowValue(message)), kind.shown);
  }
}

// Seven-bit kinds give position / 512 and Pitch Bend position / 4: 511 gives 0 and 127, while 512
// gives 1 and 128. Reversing mirrors the travel, so 511 acts as 65024, which gives 127 and 16256,
// the latter sent as E0 00 7F. The centre is not its own mirror: 32768 gives 64, but 63 reversed.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, AxisTable,
                         testing::Values(  //
                             AxisRow{0, false, "B0 01 00", 0, "C0 00 00", 0, "E0 00 00", -8192},
                             AxisRow{0, true, "B0 01 7F", 127, "C0 7F 00", 127, "E0 7F 7F", 8191},
                             AxisRow{511, false, "B0 01 00", 0, "C0 00 00", 0, "E0 7F 00", -8065},
                             AxisRow{511, true, "B0 01 7F", 127, "C0 7F 00", 127, "E0 00 7F", 8064},
                             AxisRow{512, false, "B0 01 01", 1, "C0 01 00", 1, "E0 00 01", -8064},
                             AxisRow{512, true, "B0 01 7E", 126, "C0 7E 00", 126, "E0 7F 7E", 8063},
                             AxisRow{32768, false, "B0 01 40", 64, "C0 40 00", 64, "E0 00 40", 0},
                             AxisRow{32768, true, "B0 01 3F", 63, "C0 3F 00", 63, "E0 7F 3F", -1},
                             AxisRow{65535, false, "B0 01 7F", 127, "C0 7F 00", 127, "E0 7F 7F",
                                     8191},
                             AxisRow{65535, true, "B0 01 00", 0, "C0 00 00", 0, "E0 00 00", -8192}),
                         [](const testing::TestParamInfo<AxisRow>& info) {
                           // Test names must be unique in the suite and made of letters and
                           // digits, which position and direction together ensure.
                           return "Position" + std::to_string(info.param.position) +
                                  (info.param.reversed ? "Reversed" : "");
                         });

// One row of the button table: channel 1, the Controller mapping on controller 64.
struct ButtonRow {
  // Seven-bit kinds send the low 7 bits and Pitch Bend the low 14, negative values in two's
  // complement. So 128 sends 00 as a controller value, but 00 01 as a bend.
  std::int16_t value;
  const char* controller;
  const char* program;
  // The value goes out without the centre added: 0 is E0 00 00, the bottom of the bend, and -8192,
  // 0x2000 in 14 bits, is E0 00 40, the middle.
  const char* pitchBend;
};

void PrintTo(const ButtonRow& row, std::ostream* os) {
  *os << row.value;
}

class ButtonTable : public testing::TestWithParam<ButtonRow> {};

TEST_P(ButtonTable, EncodesPressAndReleaseOfEveryKind) {
  const ButtonRow& row = GetParam();
  const std::string cc = row.controller + 2;
  const std::string prog = row.program + 2;
  const std::pair<std::uint8_t, std::string> kinds[] = {
      {kEventController, row.controller}, {kEventNote, "90" + cc},
      {kEventKeyPressure, "A0" + cc},     {kEventProgram, row.program},
      {kEventAftertouch, "D0" + prog},    {kEventPitchBend, row.pitchBend},
  };
  for (const auto& [event, bytes] : kinds) {
    SCOPED_TRACE(testing::Message() << "event 0x" << std::hex << int{event});
    // The press sends Down, the release Up; the mapping holds the value in the field used only.
    const ButtonMsg pressed{event, 0, 64, 0x1234, row.value};
    // The low seven bits of 0x1234 are 0x34, which no row expects, so reading the wrong field
    // fails the test.
    const ButtonMsg released{event, 0, 64, row.value, 0x1234};
    EXPECT_EQ(MessageBytes(MakeButtonMsg(false, pressed)), bytes);
    EXPECT_EQ(MessageBytes(MakeButtonMsg(true, released)), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ButtonTable,
                         testing::Values(ButtonRow{0, "B0 40 00", "C0 00 00", "E0 00 00"},
                                         ButtonRow{127, "B0 40 7F", "C0 7F 00", "E0 7F 00"},
                                         ButtonRow{128, "B0 40 00", "C0 00 00", "E0 00 01"},
                                         ButtonRow{-1, "B0 40 7F", "C0 7F 00", "E0 7F 7F"},
                                         ButtonRow{-8192, "B0 40 00", "C0 00 00", "E0 00 40"},
                                         ButtonRow{8191, "B0 40 7F", "C0 7F 00", "E0 7F 3F"}),
                         [](const testing::TestParamInfo<ButtonRow>& info) {
                           const int value = info.param.value;
                           // A minus sign is not allowed in a test name, so -8192 becomes
                           // Minus8192.
                           return std::string(value < 0 ? "Minus" : "Value") +
                                  std::to_string(value < 0 ? -value : value);
                         });

// The low four bits of the channel byte count: 0xFA is 250, and 250 % 16 = 10 gives EA. Joining
// the whole byte to E0 would give FA, a system message.
TEST(StatusByte, IsEventOrTheChannelModulo16) {
  struct Case {
    std::uint8_t event;
    std::uint8_t channel;
    const char* status;
  };
  const Case cases[] = {
      {kEventNote, 15, "9F"},                                          // channel 16
      {kEventPitchBend, 2, "E2"},                                      // channel 3
      {kEventController, 0x10, "B0"},                                  // XChn=17
      {kEventController, 0x1F, "BF"}, {kEventController, 0xFF, "BF"},  // XChn=0
      {kEventProgram, 0xFF, "CF"},    {kEventPitchBend, 0xFA, "EA"},   // XChn=-5
  };
  for (const Case& c : cases) {
    const MoveMsg mapping{c.event, c.channel, 1, 0};
    EXPECT_EQ(MessageBytes(MakeMoveMsg(32768, mapping)).substr(0, 2), c.status);
    const ButtonMsg button{c.event, c.channel, 1, 0, 0};
    EXPECT_EQ(MessageBytes(MakeButtonMsg(false, button)).substr(0, 2), c.status);
  }
}

// Whatever a settings file gave the channel, a kind that sends makes a channel message of its
// own kind: never a system message (F0 to FF).
TEST(StatusByte, EveryChannelOfEveryKindIsAChannelMessageOfThatKind) {
  for (const std::uint8_t event : EventCodes) {
    if (event == kEventNone) {
      continue;
    }
    // The counter is wider than the channel byte; a uint8_t would wrap from 255 to 0 and the loop
    // would not end.
    for (unsigned channel = 0; channel < 256; ++channel) {
      const auto c = static_cast<std::uint8_t>(channel);
      const unsigned expected = event | (channel % 16);
      ASSERT_EQ(MakeMoveMsg(65535, MoveMsg{event, c, 1, 0}) & 0xFF, expected) << channel;
      ASSERT_EQ(MakeButtonMsg(true, ButtonMsg{event, c, 1, -1, 0}) & 0xFF, expected) << channel;
    }
  }
}

TEST(DataLayout, FollowsEvent) {
  // Channel 0xFF is channel 16 here; the Controller layout puts Data1 first.
  EXPECT_EQ(MessageBytes(MakeMoveMsg(32768, MoveMsg{kEventController, 0xFF, 1, 0})), "BF 01 40");
  // Program sends the value first, 32768 / 512 = 64 or hex 40, and the mapping's Data1 does not
  // appear.
  EXPECT_EQ(MessageBytes(MakeMoveMsg(32768, MoveMsg{kEventProgram, 0xFF, 1, 0})), "CF 40 00");
}

TEST(DataLayout, KeepsOnlySevenBitsOfData1) {
  // 200 is 0xC8 and becomes 0x48 without its top bit; a data byte with that bit set would read as
  // a status byte.
  EXPECT_EQ(MessageBytes(MakeMoveMsg(0, Axis(kEventController, false, 200))), "B0 48 00");
  EXPECT_EQ(MessageBytes(MakeButtonMsg(false, Button(kEventNote, 1, 200))), "90 48 01");
}

TEST(Reverse, AnyNonZeroValueReverses) {
  // 2 and 0x80 would fail both a comparison with 1 and a test of the lowest bit.
  for (std::uint8_t reverse : {1, 2, 0x80, 0xFF}) {
    const MoveMsg mapping{kEventController, 0, 1, reverse};
    EXPECT_EQ(MessageBytes(MakeMoveMsg(0, mapping)), "B0 01 7F") << int{reverse};
  }
}

TEST(Steps, EdgesOfTheFirstStep) {
  for (std::uint8_t event : EventCodes) {
    const MoveMsg mapping{event, 0, 1, 0};
    SCOPED_TRACE(int{event});
    // Pitch Bend steps every 4 positions, so at 511 it has already moved by 127.
    if (event != kEventPitchBend) {
      EXPECT_EQ(MakeMoveMsg(0, mapping), MakeMoveMsg(511, mapping));
    }
    EXPECT_NE(MakeMoveMsg(511, mapping), MakeMoveMsg(512, mapping));
  }
}

TEST(ButtonValues, WrapByKind) {
  for (std::uint8_t event : EventCodes) {
    SCOPED_TRACE(int{event});
    if (event == kEventPitchBend) {
      // 14 bits of the value: two values 16384 apart send the same message.
      EXPECT_EQ(MakeButtonMsg(false, Button(event, 100)),
                MakeButtonMsg(false, Button(event, 16484)));
      // -8192 and 8192 have the same low 14 bits, 0x2000.
      EXPECT_EQ(MakeButtonMsg(false, Button(event, -8192)),
                MakeButtonMsg(false, Button(event, 8192)));
    } else {
      EXPECT_EQ(MakeButtonMsg(false, Button(event, 128)), MakeButtonMsg(false, Button(event, 0)));
      EXPECT_EQ(MakeButtonMsg(false, Button(event, -1)), MakeButtonMsg(false, Button(event, 127)));
    }
  }
}

// Three columns are a minimum width: 8191 and -8192 keep all their characters.
TEST(ShowValue, FormatsRightAlignedInThreeColumns) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {PackShortMsg(0xB0, 1, 5), "  5"},
      {PackShortMsg(0xB0, 1, 64), " 64"},
      {PackShortMsg(0xC0, 127, 0), "127"},
      {PackShortMsg(0xE0, 0x7F, 0x3F), " -1"},
      {PackShortMsg(0xE0, 0x7F, 0x7F), "8191"},
      {PackShortMsg(0xE0, 0, 0), "-8192"},
      {PackShortMsg(0xD5, 9, 0), "  9"},
      // The number follows the status byte: FF is taken as Pitch Bend, (64 - 64) * 128 + 1.
      {PackShortMsg(0xFF, 1, 0x40), "  1"},
  };
  for (const auto& [message, text] : cases) {
    EXPECT_EQ(ShowValue(message), text) << MessageBytes(message);
  }
}

// Even with data bytes above 127 taken whole, Pitch Bend tops out at (255 - 64) * 128 + 255 =
// 24703, five characters, like its lowest value, -8192.
TEST(ShowValue, NeverExceedsFiveCharacters) {
  // Every kind nibble with every pair of data bytes, including bytes above 127.
  for (std::uint32_t status = 0; status < 256; status += 0x10) {
    for (std::uint32_t data1 = 0; data1 < 256; ++data1) {
      for (std::uint32_t data2 = 0; data2 < 256; ++data2) {
        const auto text = ShowValue(status | data1 << 8 | data2 << 16);
        ASSERT_LE(text.size(), 5u) << status << " " << data1 << " " << data2;
      }
    }
  }
}

}  // namespace
