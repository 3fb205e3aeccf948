/*
 * Drives the move and button handlers on a ConverterState with a recording MIDI output and
 * recording displays in place of real ones, then checks the messages sent, the text shown and the
 * last messages stored. A move becomes one packed message per axis, which is compared with that
 * axis's last message and, if different, sent, stored and shown. Button messages skip the
 * comparison, the storing and the display. The last test leaves the fixture and sweeps Event and
 * channel values over the extra controls too.
 */
#include "core/joystick_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/midi_encoding.h"
#include "tests/core/message_text.h"
#include "tests/fakes/recording_display.h"
#include "tests/fakes/recording_mm_system.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Packs the two axes as the move handler reads them: X in the low 16 bits, Y in the high 16. The
// cast comes before the shift because a uint16_t promotes to int, which a Y of 32768 or more would
// overflow when shifted by 16.
std::uint32_t Positions(std::uint16_t x, std::uint16_t y) {
  return static_cast<std::uint32_t>(y) << 16 | x;
}

// The converter as the main window holds it: an open output, X on controller 1 and Y on Pitch
// Bend, both buttons on controller 64.
class Converter : public testing::Test {
 protected:
  Converter() {
    // The state holds plain pointers to the fixture's displays, which are declared before it and
    // so outlive it.
    state.XText = &xText;
    state.YText = &yText;
    state.MidiOut = 7;
    state.XMove = MoveMsg{kEventController, 0, 1, 0};
    state.YMove = MoveMsg{kEventPitchBend, 0, 0, 0};
    state.AButton = ButtonMsg{kEventController, 0, 64, 0, 127};
    // B differs from A in channel, controller and both values, so bytes sent from the wrong
    // mapping, or with Up and Down swapped, show in the comparison.
    state.BButton = ButtonMsg{kEventController, 1, 65, 1, 126};
  }

  // Covers the whole test so far: a later expectation has to list the earlier messages again.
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
  for (const MoveMsg& move : {state.XMove, state.YMove}) {
    // The OR is 0 only if each field is 0, so one check covers the whole mapping.
    EXPECT_EQ(move.Event | move.Channel | move.Data1 | move.Reverse, 0);
  }
  for (const ButtonMsg& button : {state.AButton, state.BButton}) {
    EXPECT_EQ(button.Event | button.Channel | button.Data1 | button.Up | button.Down, 0);
  }
}

TEST_F(Converter, DropsEverythingWithNoOutputOpen) {
  state.MidiOut = 0;
  EXPECT_EQ(OnJoyMove(state, mm, Positions(1000, 2000)), 0);
  EXPECT_EQ(OnJoyButtonDown(state, mm, JOY_BUTTON1CHG | JOY_BUTTON2CHG), 0);
  EXPECT_EQ(OnJoyButtonUp(state, mm, JOY_BUTTON1CHG | JOY_BUTTON2CHG), 0);
  EXPECT_THAT(mm.Calls(), IsEmpty());
  // A dropped move must not be stored either, or the same position would count as a repeat once an
  // output is open.
  EXPECT_EQ(state.LastX, 0u);
  EXPECT_EQ(state.LastY, 0u);
  EXPECT_EQ(xText.Text, "X");
  EXPECT_EQ(yText.Text, "Y");
}

TEST_F(Converter, SendsXBeforeYAndShowsBoth) {
  EXPECT_EQ(OnJoyMove(state, mm, Positions(65535, 32768)), 0);
  // The status byte is the lowest. X: 65535 / 512 = 127, so B0 01 7F packs to 0x007f01b0. Y: 32768
  // / 4 = 8192, split into 7-bit halves 00 and 40, low half first; the display shows it less 8192,
  // as 0.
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
  // 16896 / 512 = 33, or 21 in hex. The histories below show that a suppressed message does not
  // write to its display again.
  EXPECT_THAT(SentBytes(), ElementsAre("B0 01 20", "E0 00 40", "B0 01 21"));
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

TEST_F(Converter, ChannelChangeSendsAtTheSameValue) {
  OnJoyMove(state, mm, Positions(1024, 0));
  // The comparison takes in the status byte, so B3 01 02 differs from B0 01 02 though the value is
  // still 1024 / 512 = 2. Y's message is unchanged and stays suppressed.
  state.XMove.Channel = 3;
  OnJoyMove(state, mm, Positions(1024, 0));
  EXPECT_THAT(SentBytes(), ElementsAre("B0 01 02", "E0 00 00", "B3 01 02"));
}

TEST_F(Converter, LastMessageSurvivesAnOutputSwitch) {
  OnJoyMove(state, mm, Positions(1024, 0));
  state.MidiOut = 8;  // another device opened; the last messages are not cleared
  OnJoyMove(state, mm, Positions(1024, 0));
  // The move before this one sent nothing to output 8, since both messages matched those sent to
  // 7. Here X gives 1536 / 512 = 3 and Y gives 4 / 4 = 1, so both go out.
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
  // The recorder counts failed calls too: these two are X and Y of the first move.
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
    // Separate recorders keep the presses apart from the releases. The state can be shared by the
    // cases because buttons are not compared with what went before.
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
  // Neither release had a press before it, and the second repeats the first; both still send.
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

// Every Event a settings file can give, on channels inside and outside 1 to 16, on every control
// at once (X, Y, Z to V, A to P and the hat): only the six kinds send, every control of them, and
// each message is a channel message of its own kind on the channel modulo 16.
TEST(ConverterEvents, OnlyTheSixKindsSendAndOnlyChannelMessagesOnEveryControl) {
  // 2 + 4 = 6 axes and 2 + 14 + 4 = 20 buttons, counting the hat directions. A sending kind
  // therefore gives 6 + 2 * 20 = 46 messages, as each button sends on press and on release.
  constexpr std::size_t kAxes = 2 + kExtraAxisCount;
  constexpr std::size_t kButtons = 2 + kExtraButtonCount + kHatDirectionCount;
  std::set<unsigned> sending;
  for (unsigned event = 0; event < 256; ++event) {
    // True for 0x90, 0xA0 and so on up to 0xE0. A value with a low nibble, such as 0x91, is no
    // kind, nor is 0xF0, whose messages are system messages without a channel.
    const bool kind = event >= 0x90 && event <= 0xE0 && event % 16 == 0;
    for (const unsigned channel : {0u, 9u, 15u, 16u, 0x1Fu, 0xFAu, 0xFEu, 0xFFu}) {
      const auto e = static_cast<std::uint8_t>(event);
      const auto c = static_cast<std::uint8_t>(channel);
      const MoveMsg axis{e, c, 1, 0};
      const ButtonMsg button{e, c, 64, 0, 127};
      // A fresh state for each pair starts with its last messages at 0, so no axis message can be
      // suppressed as a repeat from an earlier pair.
      ConverterState state;
      state.MidiOut = 7;
      state.XMove = state.YMove = axis;
      state.AButton = state.BButton = button;
      state.Extra.Axes.fill(axis);
      state.Extra.Buttons.fill(button);
      state.Extra.Hat.fill(button);
      RecordingMmSystem mm;

      OnJoyMove(state, mm, Positions(65535, 65535));
      for (std::size_t n = 0; n < kExtraAxisCount; ++n) {
        OnJoyAxisMove(state, mm, n, 65535);
      }
      constexpr std::uint16_t kFourButtons =
          JOY_BUTTON1CHG | JOY_BUTTON2CHG | JOY_BUTTON3CHG | JOY_BUTTON4CHG;
      OnJoyButtonDown(state, mm, kFourButtons);
      OnJoyMoreButtonDown(state, mm, 0xFFFF);
      OnJoyButtonUp(state, mm, kFourButtons);
      OnJoyMoreButtonUp(state, mm, 0xFFFF);

      const std::vector<std::uint32_t> sent = mm.Sent();
      ASSERT_EQ(sent.size(), kind ? kAxes + 2 * kButtons : 0) << event << " on " << channel;
      for (const std::uint32_t message : sent) {
        // % binds tighter than |, so event 0x90 on channel 0xFA expects 0x90 | 10 = 0x9A. Without
        // the modulo, the channel's high bits would change the kind of message.
        ASSERT_EQ(message & 0xFF, event | channel % 16) << MessageBytes(message);
      }
      if (!sent.empty()) {
        sending.insert(event);
      }
    }
  }
  // A std::set iterates in ascending order, so the kinds can be listed exactly.
  EXPECT_THAT(sending, ElementsAre(0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0));
}

}  // namespace
