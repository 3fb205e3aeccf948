// The whole program playing its built-in synth on the real FluidSynth, heard through the synth's
// recording to a file: button A plays a note, the Y axis bends it, button B picks the instrument.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "tests/integration/velvix_on_jack.h"
#include "tests/support/rendered_wav.h"
#include "tests/ui/dialog_driver.h"
#include "ui/resource_ids.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kSynth = "&Built-in synth (FluidSynth)";

// Button A plays A4 on channel 1; button B chooses the ocarina (program 80, sent as 79), nearly
// a sine, whose pitch can be counted; Y keeps its default, Pitch Bend reversed, and X sends
// nothing, so that no modulation wobbles the pitch.
constexpr const char* kSettings =
    "[Sondrik]\n"
    "Period=10\n"
    "Xmsg=0x0\n"
    "Amsg=0x90\nAChn=1\nAData=69\nAdown=100\nAup=0\n"
    "Bmsg=0xc0\nBChn=1\nBdown=79\nBup=79\n";
constexpr const char* kNoteOn = "0x00644590";
constexpr const char* kNoteOff = "0x00004590";
constexpr const char* kOcarina = "0x00004fc0";
constexpr const char* kBendCentre = "0x003f7fe0";  // Y centred, reversed
constexpr const char* kBendFullUp = "0x007f7fe0";  // Y at the top

class BuiltInSynth : public VelvixOnJack {
 protected:
  std::filesystem::path WavPath() const { return config_ / "synth.wav"; }

  // How many of the program's sends were this message, as the record has them.
  static std::size_t Sent(RunningVelvix& velvix, const char* message) {
    std::size_t count = 0;
    for (const std::string& entry : velvix.Log().Matching("midiOutShortMsg(")) {
      count += entry.find(std::string(", ") + message + ")") != std::string::npos ? 1 : 0;
    }
    return count;
  }
  [[nodiscard]] static bool WaitUntilSent(RunningVelvix& velvix, const char* message,
                                          std::size_t count = 1) {
    return RunningVelvix::WaitUntil([&] { return Sent(velvix, message) >= count; });
  }

  // Lets the program run while the synth renders that much more; the frames written before.
  std::size_t Render(double seconds) const {
    const std::size_t from = wav_.Frames();
    const std::size_t until = from + wav_.FramesIn(seconds);
    EXPECT_TRUE(RunningVelvix::WaitUntil([&] { return wav_.Frames() >= until; }))
        << "the synth stopped rendering";
    return from;
  }

  ScopedEnvVar soundFont_{"VELVIX_SOUNDFONT", kTestSoundFont};
  ScopedEnvVar audio_{"VELVIX_SYNTH_AUDIO", "file:" + WavPath().string()};
  RenderedWav wav_{WavPath()};
};

TEST_F(BuiltInSynth, ButtonAPlaysANoteThatTheStickBendsAndTheReleaseEnds) {
  WriteWinIni(kSettings);
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    EXPECT_THAT(velvix.OutItems(), ElementsAre("&None", "", "&Virtual port (Velvix)", kSynth));
    ASSERT_TRUE(velvix.Choose(kSynth));
    ASSERT_NE(velvix.Dlg().MidiOut, 0) << "opened while the command ran";
    EXPECT_TRUE(velvix.IsChecked(kSynth));
    EXPECT_TRUE(velvix.Boxes().empty());

    ASSERT_TRUE(velvix.Choose("St&art"));
    ASSERT_TRUE(WaitUntilSent(velvix, kBendCentre));
    MoveJoystick(32768, 32768, 0b10);  // B: the ocarina
    ASSERT_TRUE(WaitUntilSent(velvix, kOcarina));
    MoveJoystick(32768, 32768, 0b00);
    ASSERT_TRUE(WaitUntilSent(velvix, kOcarina, 2));
    Render(0.2);
    const std::size_t before = wav_.Frames();
    EXPECT_LT(Rms(wav_.Samples(0, before)), kSilentRms) << "silence before button A";

    MoveJoystick(32768, 32768, 0b01);
    ASSERT_TRUE(WaitUntilSent(velvix, kNoteOn));
    const std::size_t held = Render(0.5);
    const std::vector<float> note = wav_.Span(held, 0.1, 0.5);
    EXPECT_GT(Rms(note), kSoundingRms) << "the note sounds while A is held";

    MoveJoystick(32768, 0, 0b01);
    ASSERT_TRUE(WaitUntilSent(velvix, kBendFullUp));
    const std::size_t bent = Render(0.5);
    const int rate = wav_.SampleRate();
    const double centre = ZeroCrossingFrequency(note, rate);
    const double up = ZeroCrossingFrequency(wav_.Span(bent, 0.1, 0.5), rate);
    EXPECT_NEAR(centre, 440.0, 440.0 * 0.01);
    EXPECT_NEAR(up / centre, std::pow(2.0, 2.0 / 12), 0.01) << up << " Hz against " << centre;

    MoveJoystick(32768, 0, 0b00);
    ASSERT_TRUE(WaitUntilSent(velvix, kNoteOff));
    const std::size_t released = Render(1.5);
    EXPECT_LT(Rms(wav_.Span(released, 1.0, 1.5)), kSilentRms) << "the note ends after A's release";
  });
  EXPECT_EQ(status, 0);
}

// The README's first sound, on the settings of a first start: the synth, Button A set to Note in
// its dialog, Start, and A pressed.
TEST_F(BuiltInSynth, TheFirstSoundTakesOneDialogAndOneButton) {
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose(kSynth));
    bool dialogCameUp = false;
    const auto dialog = DialogDriver::WhenUp([&](DialogDriver& d) {
      dialogCameUp = true;
      d.Click(102);  // Note
      d.Click(1);    // Ok
    });
    ASSERT_TRUE(velvix.Choose("Button &A"));
    ASSERT_TRUE(dialogCameUp);
    ASSERT_TRUE(velvix.Choose("St&art"));

    MoveJoystick(32768, 32768, 0b01);
    ASSERT_TRUE(WaitUntilSent(velvix, "0x007f4090"));  // E4, velocity 127
    EXPECT_GT(Rms(wav_.Span(Render(0.4), 0.1, 0.4)), kSoundingRms);
    MoveJoystick(32768, 32768, 0b00);
    EXPECT_TRUE(WaitUntilSent(velvix, "0x00004090"));
  });
  EXPECT_EQ(status, 0);
}

TEST_F(BuiltInSynth, AFailedOpenShowsItsTextAndTheOtherOutputsStillOpen) {
  ScopedEnvVar missing("VELVIX_SOUNDFONT", (config_ / "missing.sf2").string());
  const int status = RunVelvix([&](RunningVelvix& velvix) {
    ASSERT_TRUE(velvix.Choose(kSynth));
    ASSERT_EQ(velvix.Boxes().size(), 1u);
    EXPECT_EQ(velvix.Boxes()[0].Caption, "midiOutOpen");
    EXPECT_THAT(velvix.Boxes()[0].Text, HasSubstr("The SoundFont could not be loaded: " +
                                                  (config_ / "missing.sf2").string()));
    EXPECT_EQ(velvix.Dlg().MidiOut, 0);
    EXPECT_TRUE(velvix.IsChecked(kSynth)) << "the choice stays, for another try";

    ASSERT_TRUE(velvix.Choose("&Virtual port (Velvix)"));
    EXPECT_NE(velvix.Dlg().MidiOut, 0);
    {
      ScopedEnvVar found("VELVIX_SOUNDFONT", kTestSoundFont);
      ASSERT_TRUE(velvix.Choose(kSynth));
    }
    EXPECT_NE(velvix.Dlg().MidiOut, 0) << "choosing it again tries again";
    EXPECT_EQ(velvix.Boxes().size(), 1u);
  });
  EXPECT_EQ(status, 0);
}

// The sound set in "Built-in &Synth..." is kept in win.ini as the keys that changed, and a restart
// plays with it: a fortissimo E4 (button A's Note, as the README's first sound) peaks 12 dB lower
// at -12 dB than in a run before, on the settings of a first start.
TEST_F(BuiltInSynth, TheSynthsSoundSurvivesARestartAndReachesTheSound) {
  WriteWinIni("[Sondrik]\nAmsg=0x90\nAdown=127\n");
  const auto fortissimoPeak = [&](RunningVelvix& velvix) {
    EXPECT_TRUE(velvix.Choose(kSynth));
    EXPECT_TRUE(velvix.Choose("St&art"));
    const std::size_t on = wav_.Frames();  // before the note: a synth behind renders it at once
    MoveJoystick(32768, 32768, 0b01);
    EXPECT_TRUE(WaitUntilSent(velvix, "0x007f4090"));
    Render(1.0);
    MoveJoystick(32768, 32768, 0b00);
    EXPECT_TRUE(WaitUntilSent(velvix, "0x00004090"));
    return std::max(PeakDbfs(wav_.Span(on, 0, 1.0)), PeakDbfs(wav_.Span(on, 0, 1.0, 1)));
  };
  double before = 0;
  EXPECT_EQ(RunVelvix([&](RunningVelvix& velvix) { before = fortissimoPeak(velvix); }), 0);
  EXPECT_GT(before, -30) << "the note sounds";

  EXPECT_EQ(RunVelvix([&](RunningVelvix& velvix) {
              EXPECT_TRUE(InDialog(velvix, "Built-in &Synth...", [](DialogDriver& d) {
                d.Control<QLineEdit>(kSynthGain)->setText("-12");
                d.Click(1);
              }));
            }),
            0);
  EXPECT_THAT(ReadWinIni(), HasSubstr("\nSynthGain=-12\n"));
  EXPECT_THAT(ReadWinIni(), testing::Not(HasSubstr("SynthFont")));
  EXPECT_THAT(ReadWinIni(), testing::Not(HasSubstr("SynthReverb")));

  double after = 0;
  EXPECT_EQ(RunVelvix([&](RunningVelvix& velvix) {
              after = fortissimoPeak(velvix);
              const auto calls = velvix.Log().Entries();
              const auto set = std::find(calls.begin(), calls.end(),
                                         "SetSound(, -12 dB, reverb 1, chorus 1) = 0");
              EXPECT_NE(set, calls.end()) << "the sound at the start";
              EXPECT_LT(set, std::find_if(calls.begin(), calls.end(),
                                          [](const std::string& call) {
                                            return call.starts_with("midiOutOpen(");
                                          }))
                  << "before the synth opens";
            }),
            0);
  EXPECT_NEAR(after - before, -12, 1.0) << before << " dBFS, then " << after;
}

}  // namespace
