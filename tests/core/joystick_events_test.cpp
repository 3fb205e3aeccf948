/*
 * Feeds packed joystick positions and button change words to the event handlers and checks which
 * short messages go out and what the converter state keeps. Mappings, output handle, last message
 * per axis and text displays reach the handlers through ConverterState, and sending goes through
 * the MmSystem passed in. A move makes one message per mapped axis, which is sent and shown only
 * when it differs from the last one kept for that axis. Button messages skip that comparison and
 * leave the kept messages and the displays alone.
 */
#include "core/joystick_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/midi_encoding.h"
#include "tests/core/message_text.h"
#include "tests/fakes/recording_display.h"
#include "tests/fakes/recording_mm_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// X goes in the low word and Y in the high word. Y is widened before the shift because a uint16_t
// is promoted to int, where 32768 << 16 does not fit.
std::uint32_t Positions(std::uint16_t x, std::uint16_t y) {
  return static_cast<std::uint32_t>(y) << 16 | x;
}

// The converter as the main window holds it: an open output, X on controller 1 and Y on Pitch
// Bend, both buttons on controller 64.
class Converter : public testing::Test {
 protected:
  Converter() {
    state.XText = &xText;
    state.YText = &yText;
    state.MidiOut = 7;
    state.XMove = MoveMsg{kEventController, 0, 1, 0};
    state.YMove = MoveMsg{kEventPitchBend, 0, 0, 0};
    state.AButton = ButtonMsg{kEventController, 0, 64, 0, 127};
    // B differs from A in channel, number and both values, so a mix-up of buttons or of press and
    // release shows in the bytes: a press gives B0 40 7F for A and B1 41 7E for B.
    state.BButton = ButtonMsg{kEventController, 1, 65, 1, 126};
  }

  std::vector<std::string> SentBytes() const {
    std::vector<std::string> bytes;
    for (auto message : mm.Sent()) {
      bytes.push_back(MessageBytes(message));
    }
    return bytes;
  }

  RecordingMmSystem mm;
  RecordingDisplay xText{"X"};
  RecordingDisplay yText{"Y"};
  ConverterState state;
};

TEST(ConverterState, StartsWithItsConstructionValues) {
  const ConverterState state;
  EXPECT_EQ(state.OutMax, 0);
  EXPECT_EQ(state.OutIndex, 0);
  EXPECT_EQ(state.MidiOut, 0);
  EXPECT_FALSE(state.Capturing);
  EXPECT_EQ(state.Threshold, 0);
  EXPECT_EQ(state.Period, 50);
  EXPECT_EQ(state.LastX, 0u);
  EXPECT_EQ(state.LastY, 0u);
  // The OR is zero only if each field is zero, so one check covers a whole mapping.
  for (const MoveMsg& move : {state.XMove, state.YMove}) {
    EXPECT_EQ(move.Event | move.Channel | move.Data1 | move.Reverse, 0);
  }
  for (const ButtonMsg& button : {state.AButton, state.BButton}) {
    EXPECT_EQ(button.Event | button.Channel | button.Data1 | button.Up | button.Down, 0);
  }
}

// Skipped input must also leave the last messages at 0, or a position that was never sent would
// later count as a repeat.
TEST_F(Converter, DropsEverythingWithNoOutputOpen) {
  state.MidiOut = 0;
  EXPECT_EQ(OnJoyMove(state, mm, Positions(1000, 2000)), 0);
  EXPECT_EQ(OnJoyButtonDown(state, mm, JOY_BUTTON1CHG | JOY_BUTTON2CHG), 0);
  EXPECT_EQ(OnJoyButtonUp(state, mm, JOY_BUTTON1CHG | JOY_BUTTON2CHG), 0);
  EXPECT_THAT(mm.Calls(), IsEmpty());
  EXPECT_EQ(state.LastX, 0u);
  EXPECT_EQ(state.LastY, 0u);
  EXPECT_EQ(xText.Text, "X");
  EXPECT_EQ(yText.Text, "Y");
}

// X gives 65535 / 512 = 127, the 7F of B0 01 7F. Y gives 32768 / 4 = 8192, split into 0 and 64,
// the middle of the bend, shown as 0. The status is the lowest byte of the packed word, so the hex
// reads backwards.
TEST_F(Converter, SendsXBeforeYAndShowsBoth) {
  EXPECT_EQ(OnJoyMove(state, mm, Positions(65535, 32768)), 0);
  EXPECT_THAT(mm.Calls(),
              ElementsAre("midiOutShortMsg(7, 0x007f01b0)", "midiOutShortMsg(7, 0x004000e0)"));
  EXPECT_EQ(state.LastX, 0x007f01b0u);
  EXPECT_EQ(state.LastY, 0x004000e0u);
  EXPECT_EQ(xText.Text, "127");
  EXPECT_EQ(yText.Text, "  0");
}

TEST_F(Converter, SuppressesARepeatedMessagePerAxis) {
  // 16384 and 16895 fall in the same step of 512: one message, B0 01 20, shown as 32.
  OnJoyMove(state, mm, Positions(16384, 32768));
  OnJoyMove(state, mm, Positions(16895, 32768));
  EXPECT_THAT(SentBytes(), ElementsAre("B0 01 20", "E0 00 40"));
  EXPECT_EQ(xText.Text, " 32");
  // The next step sends for X alone; Y is compared with its own last message only.
  OnJoyMove(state, mm, Positions(16896, 32768));
  EXPECT_THAT(SentBytes(), ElementsAre("B0 01 20", "E0 00 40", "B0 01 21"));
  // Three moves but two entries: the text is written only along with a sent message.
  EXPECT_THAT(xText.History, ElementsAre(" 32", " 33"));
  EXPECT_THAT(yText.History, ElementsAre("  0"));
}

TEST_F(Converter, AxisMappedToNoneSendsNothingForIt) {
  state.XMove.Event = kEventNone;
  OnJoyMove(state, mm, Positions(65535, 0));
  EXPECT_THAT(SentBytes(), ElementsAre("E0 00 00"));
  EXPECT_EQ(xText.Text, "X");
  EXPECT_EQ(yText.Text, "-8192");
  EXPECT_EQ(state.LastX, 0u);
}

// The comparison covers the whole packed message, status included, so B3 01 02 counts as new after
// B0 01 02. Y has not changed and stays quiet.
TEST_F(Converter, ChannelChangeSendsAtTheSameValue) {
  OnJoyMove(state, mm, Positions(1024, 0));
  state.XMove.Channel = 3;
  OnJoyMove(state, mm, Positions(1024, 0));
  EXPECT_THAT(SentBytes(), ElementsAre("B0 01 02", "E0 00 00", "B3 01 02"));
}

TEST_F(Converter, LastMessageSurvivesAnOutputSwitch) {
  OnJoyMove(state, mm, Positions(1024, 0));
  state.MidiOut = 8;  // another device opened; the last messages are not cleared
  OnJoyMove(state, mm, Positions(1024, 0));
  // 1536 / 512 is 3 and 4 / 4 is 1, one step on for each axis. Until then the new output hears
  // nothing, as the move before repeated the kept messages.
  OnJoyMove(state, mm, Positions(1536, 4));
  EXPECT_THAT(mm.Calls(),
              ElementsAre("midiOutShortMsg(7, 0x000201b0)", "midiOutShortMsg(7, 0x000000e0)",
                          "midiOutShortMsg(8, 0x000301b0)", "midiOutShortMsg(8, 0x000001e0)"));
}

TEST_F(Converter, FailedSendIsStoredAndShownAllTheSame) {
  mm.SetResult("midiOutShortMsg", MMSYSERR_INVALHANDLE);
  OnJoyMove(state, mm, Positions(65535, 65535));
  EXPECT_EQ(state.LastX, 0x007f01b0u);
  EXPECT_EQ(xText.Text, "127");
  EXPECT_EQ(yText.Text, "8191");
  // Stored, so the same position is not sent again.
  OnJoyMove(state, mm, Positions(65535, 65535));
  EXPECT_EQ(mm.Sent().size(), 2u);
}

TEST_F(Converter, ButtonChangeBitsSelectTheButtons) {
  struct Case {
    std::uint16_t wParam;
    std::vector<std::string> down;
    std::vector<std::string> up;
  };
  const Case cases[] = {
      {JOY_BUTTON1CHG | JOY_BUTTON1, {"B0 40 7F"}, {"B0 40 00"}},
      {JOY_BUTTON2CHG, {"B1 41 7E"}, {"B1 41 01"}},
      {JOY_BUTTON1CHG | JOY_BUTTON2CHG, {"B0 40 7F", "B1 41 7E"}, {"B0 40 00", "B1 41 01"}},
      // Only the change bits of A and B count.
      {JOY_BUTTON3CHG, {}, {}},
      {JOY_BUTTON4CHG | JOY_BUTTON4, {}, {}},
      {JOY_BUTTON1 | JOY_BUTTON2 | JOY_BUTTON3 | JOY_BUTTON4, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wParam);
    // Fresh recorders keep the press and release bytes of a case apart from each other and from
    // earlier cases.
    RecordingMmSystem down;
    EXPECT_EQ(OnJoyButtonDown(state, down, c.wParam), 0);
    RecordingMmSystem up;
    EXPECT_EQ(OnJoyButtonUp(state, up, c.wParam), 0);
    std::vector<std::string> downBytes, upBytes;
    for (auto m : down.Sent())
      downBytes.push_back(MessageBytes(m));
    for (auto m : up.Sent())
      upBytes.push_back(MessageBytes(m));
    EXPECT_EQ(downBytes, c.down);
    EXPECT_EQ(upBytes, c.up);
  }
}

TEST_F(Converter, ButtonsAreNeverComparedRememberedOrShown) {
  OnJoyButtonUp(state, mm, JOY_BUTTON1CHG);
  OnJoyButtonUp(state, mm, JOY_BUTTON1CHG);
  EXPECT_THAT(SentBytes(), ElementsAre("B0 40 00", "B0 40 00"));
  EXPECT_EQ(state.LastX, 0u);
  EXPECT_THAT(xText.History, IsEmpty());
}

TEST_F(Converter, ButtonMappedToNoneSendsNothingForIt) {
  state.AButton.Event = kEventNone;
  OnJoyButtonDown(state, mm, JOY_BUTTON1CHG | JOY_BUTTON2CHG);
  EXPECT_THAT(SentBytes(), ElementsAre("B1 41 7E"));
}

}  // namespace
