// Faults of the MIDI system while Velvix plays: its JACK server killed, and a destination that
// goes away before it is opened and while it is open. Each ends with the program alive, its
// state as the menus show it, and the program closing with exit code 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/integration/velvix_on_jack.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

constexpr const char* kServerStopped =
    "The JACK server has stopped, so the MIDI output no longer works. Close it, start a JACK "
    "server and choose the output again.";
constexpr const char* kNoServer =
    "No JACK server could be reached (VELVIX_MIDI_API=jack allows no other MIDI system). Start a "
    "JACK server and choose the output again.";
constexpr const char* kNoLongerConnected = "The MIDI output device is no longer connected.";

// "caption: text", as a box reads.
std::vector<std::string> BoxTexts(const RunningVelvix& velvix) {
  std::vector<std::string> texts;
  for (const win::MessageBoxCall& box : velvix.Boxes()) {
    texts.push_back(box.Caption + ": " + box.Text);
  }
  return texts;
}

// A stop sign and an OK button, owned by the main window while it is there (the only window
// of the program).
void ExpectErrorBoxes(const RunningVelvix& velvix) {
  for (const win::MessageBoxCall& box : velvix.Boxes()) {
    EXPECT_EQ(box.Style, 0x10) << box.Caption;
    EXPECT_NE(box.Owner, 0u) << box.Caption;
    EXPECT_TRUE(box.OwnerExists) << box.Caption;
  }
}

class JackFaults : public VelvixOnJack {
 protected:
  // The output chosen, connected where it needs to be, the joystick captured and its first
  // move heard.
  static void PlayTo(RunningVelvix& velvix, const std::string& item, JackMidiReceiver& synth) {
    ASSERT_TRUE(velvix.Choose(item));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; })) << item;
    if (item == "&Virtual port (Velvix)") {
      ASSERT_TRUE(synth.ConnectFrom("Velvix:Velvix"));
    }
    if (!velvix.Dlg().Capturing) {
      ASSERT_TRUE(velvix.Choose("St&art"));
    }
    ASSERT_TRUE(Heard(synth, 2));
  }

  // Moves X on, a step at a time, until the program has made a send that failed with code.
  bool MoveUntilASendFails(RunningVelvix& velvix, MMRESULT code) {
    const std::string failed = " = " + std::to_string(code);
    const std::size_t from = velvix.Log().Entries().size();
    std::uint16_t x = 0;
    return velvix.WaitUntil([&] {
      x = static_cast<std::uint16_t>(x + 1024);
      MoveJoystick(x, 32768);
      for (const std::string& send : velvix.LogSince(from, "midiOutShortMsg(")) {
        if (send.ends_with(failed)) {
          return true;
        }
      }
      return false;
    });
  }
};

TEST_F(JackFaults, KilledServerFailsTheSendsSilentlyAndARestartedOnePlaysAgain) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    PlayTo(velvix, "&Virtual port (Velvix)", *synth);

    server_.Kill();
    ASSERT_TRUE(MoveUntilASendFails(velvix, MIDIERR_NOTREADY));
    // Still playing as far as the program knows: the strip follows the stick.
    MoveJoystick(65535, 0);
    ASSERT_TRUE(velvix.WaitUntilShown("127", "8191"));
    EXPECT_THAT(velvix.Boxes(), IsEmpty()) << "a failed send is not reported";
    EXPECT_TRUE(velvix.Dlg().Capturing);
    EXPECT_NE(velvix.Dlg().MidiOut, 0);

    // Chosen again with no server: the dead output is reset and closed, each failure in a box,
    // and the open finds no server.
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    EXPECT_THAT(BoxTexts(velvix), ElementsAre(std::string("midiOutReset: ") + kServerStopped,
                                              std::string("midiOutClose: ") + kServerStopped,
                                              std::string("midiOutOpen: ") + kNoServer));
    ExpectErrorBoxes(velvix);
    EXPECT_EQ(velvix.Dlg().MidiOut, 0);
    EXPECT_TRUE(velvix.IsChecked("&Virtual port (Velvix)"));

    // A server under the same name, and the output chosen once more.
    synth.reset();
    ASSERT_TRUE(RestartServer());
    synth = AddSynth("synth");
    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    ASSERT_TRUE(synth->ConnectFrom("Velvix:Velvix"));
    MoveJoystick(16384, 16384);
    ASSERT_TRUE(Heard(*synth, 2));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 01 20", "E0 7F 5F"));
    EXPECT_TRUE(velvix.WaitUntilShown(" 32", "4095"));
    EXPECT_EQ(velvix.Boxes().size(), 3u) << "the new output opened without a box";
  });
  EXPECT_EQ(status, 0);
}

// Quitting with the dead output still open: the reset and the close fail in boxes over the
// main window, and the settings are saved all the same.
TEST_F(JackFaults, ClosingAfterTheServerDiedReportsTheOutputAndSavesTheSettings) {
  auto synth = AddSynth("synth");
  RunningVelvix velvix;
  std::size_t closing = 0;
  const int status = velvix.Run([&](RunningVelvix& v) {
    PlayTo(v, "synth:in", *synth);
    server_.Kill();
    ASSERT_TRUE(MoveUntilASendFails(v, MIDIERR_NOTREADY));
    closing = v.Log().Entries().size();
  });
  EXPECT_EQ(status, 0);
  EXPECT_THAT(
      velvix.LogSince(closing),
      ElementsAre(
          "joyReleaseCapture(0) = 0", "joyReleaseCapture(1) = 0", "joyReleaseCapture(2) = 0",
          "joyReleaseCapture(3) = 0", "midiOutReset(1) = 67", "midiOutGetErrorText(67) = 0",
          std::string("MessageBox(owner, \"") + kServerStopped + "\", \"midiOutReset\", 0x10)",
          "midiOutClose(1) = 67", "midiOutGetErrorText(67) = 0",
          std::string("MessageBox(owner, \"") + kServerStopped + "\", \"midiOutClose\", 0x10)"));
  ExpectErrorBoxes(velvix);
  EXPECT_THAT(ReadWinIni(), testing::HasSubstr("Bdown=127\n")) << "the settings are saved";
}

TEST_F(JackFaults, DestinationGoneBeforeItIsOpenedFailsWithTheDriversText) {
  auto gone = AddSynth("synth A");
  auto staying = AddSynth("synth B");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_THAT(velvix.OutItems(), ElementsAre("&None", "", "&Virtual port (Velvix)", "synth A:in",
                                               "synth B:in", "&Built-in synth (FluidSynth)"));
    gone.reset();

    ASSERT_TRUE(velvix.Choose("synth A:in"));
    EXPECT_THAT(BoxTexts(velvix), ElementsAre(std::string("midiOutOpen: ") + kNoLongerConnected));
    ExpectErrorBoxes(velvix);
    EXPECT_EQ(velvix.Dlg().MidiOut, 0);
    EXPECT_TRUE(velvix.IsChecked("synth A:in"));

    // The destination listed after it is still the one its item names.
    PlayTo(velvix, "synth B:in", *staying);
    EXPECT_THAT(WireTexts(*staying), ElementsAre("B0 01 40", "E0 7F 3F"));
    EXPECT_EQ(velvix.Boxes().size(), 1u);
  });
  EXPECT_EQ(status, 0);
}

TEST_F(JackFaults, DestinationGoneWhileOpenLeavesTheProgramPlayingOnNothing) {
  auto synth = AddSynth("synth");
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    PlayTo(velvix, "synth:in", *synth);
    const HMIDIOUT out = velvix.Dlg().MidiOut;
    synth.reset();

    const std::size_t from = velvix.Log().Entries().size();
    MoveJoystick(65535, 0);
    ASSERT_TRUE(velvix.WaitUntilShown("127", "8191"));
    EXPECT_THAT(velvix.LogSince(from, "midiOutShortMsg("),
                ElementsAre(EndsWith(" = 0"), EndsWith(" = 0")))
        << "a send to a port that nobody listens to goes nowhere";
    EXPECT_EQ(velvix.Dlg().MidiOut, out);

    ASSERT_TRUE(velvix.Choose("&None"));
    EXPECT_THAT(velvix.LogSince(from, "midiOutReset"),
                ElementsAre("midiOutReset(" + std::to_string(out) + ") = 0"));
    EXPECT_THAT(velvix.LogSince(from, "midiOutClose"),
                ElementsAre("midiOutClose(" + std::to_string(out) + ") = 0"));
    EXPECT_EQ(velvix.Dlg().MidiOut, 0);
    EXPECT_THAT(velvix.Boxes(), IsEmpty());

    // Chosen again while it is gone, it does not open; back under its name, it does.
    ASSERT_TRUE(velvix.Choose("synth:in"));
    EXPECT_THAT(BoxTexts(velvix), ElementsAre(std::string("midiOutOpen: ") + kNoLongerConnected));
    synth = AddSynth("synth");
    ASSERT_TRUE(velvix.Choose("synth:in"));
    ASSERT_TRUE(velvix.WaitUntil([&] { return velvix.Dlg().MidiOut != 0; }));
    MoveJoystick(16384, 16384);
    ASSERT_TRUE(Heard(*synth, 2));
    EXPECT_THAT(WireTexts(*synth), ElementsAre("B0 01 20", "E0 7F 5F"));
    EXPECT_EQ(velvix.Boxes().size(), 1u);
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
