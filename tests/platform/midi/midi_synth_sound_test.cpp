// The built-in synth's sound on the real FluidSynth, heard through its recording to a WAV file:
// the gain, the reverb and the chorus, at the next open and at once while it plays; the SoundFont
// the sound names, checked before it is chosen and loaded while the synth plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/mm/midi/midi_out_driver.h"
#include "platform/mm/midi/midi_synth_device.h"
#include "platform/mm/midi/midi_synth_errors.h"
#include "tests/support/rendered_wav.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"

namespace {

// On channel 1: E4 fortissimo on the piano every channel starts with; the ocarina and A4.
constexpr std::uint32_t kFortissimoE4 = 0x007F4090;
constexpr std::uint32_t kFortissimoE4Off = 0x00004090;
constexpr std::uint32_t kOcarina = 0x00004FC0;
constexpr std::uint32_t kA4 = 0x00644590;
// How much of the channel goes to the reverb and to the chorus: all of it. (A GM channel starts
// with a little reverb, 40, and no chorus.)
constexpr std::uint32_t kReverbSend = 0x007F5BB0;
constexpr std::uint32_t kChorusSend = 0x007F5DB0;
// No reverb on the piano's channel: the reverb's delay lines are modulated, so what it adds to a
// peak depends on when the note comes, and a level is to be measured on the note alone.
constexpr std::uint32_t kNoReverbSend = 0x00005BB0;
// The test SoundFont's fortissimo piano at the synth's own level (see midi_synth_test.cpp).
constexpr double kFortissimoPeak = -11.0;

// The synth alone (no MIDI system reached: JACK only, and no server of that name runs), device
// 0, recording into a scratch folder; its sound set through the device, as the program sets it.
class SynthSound : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::access(kTestSoundFont, R_OK), 0)
        << kTestSoundFont << " is missing: tools/deps test installs timgm6mb-soundfont";
    ASSERT_EQ(driver_.midiOutGetNumDevs(), 1);
  }

  HMIDIOUT Open() {
    HMIDIOUT out = 0;
    EXPECT_EQ(driver_.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    return out;
  }
  void Send(HMIDIOUT out, std::uint32_t message) {
    EXPECT_EQ(driver_.midiOutShortMsg(out, message), MMSYSERR_NOERROR);
  }
  // Waits while the synth renders that much more sound; the frames written before the wait.
  std::size_t Render(double seconds) const {
    const std::size_t from = wav_.WaitForMore(seconds);
    EXPECT_GE(wav_.Frames(), from + wav_.FramesIn(seconds)) << "the synth stopped rendering";
    return from;
  }
  // The peak of a fortissimo E4 over its first second, on either channel, and its release. The
  // second counts from before the note: a synth behind the clock renders its first blocks at
  // once, maybe before the wait begins.
  double FortissimoPeak(HMIDIOUT out) {
    Send(out, kNoReverbSend);
    const std::size_t on = wav_.Frames();
    Send(out, kFortissimoE4);
    Render(1.0);
    const double peak =
        std::max(PeakDbfs(wav_.Span(on, 0, 1.0)), PeakDbfs(wav_.Span(on, 0, 1.0, 1)));
    Send(out, kFortissimoE4Off);
    Render(1.0);  // the release
    return peak;
  }
  std::string Text(MMRESULT code) const {
    std::string text;
    EXPECT_TRUE(device_.ErrorText(code, text)) << code;
    return text;
  }

  ScratchFolder folder_;
  ScopedEnvVar soundFont_{"VELVIX_SOUNDFONT", std::nullopt};
  ScopedEnvVar audio_{"VELVIX_SYNTH_AUDIO", "file:" + (folder_ / "synth.wav").string()};
  ScopedEnvVar midiApi_{"VELVIX_MIDI_API", "jack"};
  ScopedEnvVar jackServer_{"JACK_DEFAULT_SERVER",
                           "velvix-synth-sound-test-no-server-" + std::to_string(::getpid())};
  ScopedEnvVar noJackStart_{"JACK_NO_START_SERVER", "1"};
  std::unique_ptr<mm::MidiSynthDevice> ownDevice_ = std::make_unique<mm::MidiSynthDevice>();
  mm::MidiSynthDevice& device_ = *ownDevice_;
  mm::MidiOutDriver driver_{std::move(ownDevice_)};
  RenderedWav wav_{folder_ / "synth.wav"};
};

// The peak of a rendered note follows the gain, dB for dB, whether the gain comes before the open
// or while the synth plays; beyond the synth's range it plays as the nearest end.
TEST_F(SynthSound, ThePeakFollowsTheGainAtTheOpenAndAtOnce) {
  ASSERT_EQ(device_.SetSound({.soundFont = kTestSoundFont, .gain = -12}), MMSYSERR_NOERROR);
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  struct Row {
    int gain;
    double peak;
  };
  const Row rows[] = {{-12, kFortissimoPeak - 12},
                      {6, kFortissimoPeak + 6},
                      {0, kFortissimoPeak},
                      {-20, kFortissimoPeak - 20},
                      {-300, kFortissimoPeak - 40}};
  for (const Row& row : rows) {
    if (row.gain != -12) {  // the open's
      ASSERT_EQ(device_.SetSound({.soundFont = kTestSoundFont, .gain = row.gain}),
                MMSYSERR_NOERROR);
    }
    EXPECT_NEAR(FortissimoPeak(out), row.peak, 1.0) << "at " << row.gain << " dB";
  }
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

// A mono note in the middle sounds the same on both channels; FluidSynth's reverb and its chorus
// each spread it apart, so what tells the channels apart is the effects that are on.
TEST_F(SynthSound, ReverbAndChorusSoundOnlyWhileTheyAreOn) {
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  Send(out, kOcarina);
  Send(out, kReverbSend);
  Send(out, kChorusSend);
  const auto apart = [&] {
    Send(out, kA4);
    const std::size_t on = Render(0.6);
    const std::vector<float> left = wav_.Span(on, 0.2, 0.6, 0);
    const std::vector<float> right = wav_.Span(on, 0.2, 0.6, 1);
    std::vector<float> difference(left.size());
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
      difference[i] = left[i] - right[i];
    }
    Send(out, 0x00004590);
    Render(2.0);  // the reverb's tail too
    return Rms(difference) / Rms(left);
  };
  struct Row {
    bool reverb;
    bool chorus;
    bool spread;
  };
  const Row rows[] = {{false, false, false},
                      {true, false, true},
                      {false, true, true},
                      {true, true, true},
                      {false, false, false}};
  for (const Row& row : rows) {
    ASSERT_EQ(
        device_.SetSound(
            {.soundFont = kTestSoundFont, .gain = 0, .reverb = row.reverb, .chorus = row.chorus}),
        MMSYSERR_NOERROR);
    const double spread = apart();
    if (row.spread) {
      EXPECT_GT(spread, 0.05) << "reverb " << row.reverb << ", chorus " << row.chorus;
    } else {
      EXPECT_LT(spread, 0.01) << "reverb " << row.reverb << ", chorus " << row.chorus;
    }
  }
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

// Before it is chosen, a SoundFont is checked as the synth's open checks it; what is wrong with it
// is told with its path.
TEST_F(SynthSound, ASoundFontIsCheckedAndABadOneNamedWithWhy) {
  WriteBytes(folder_ / "notes.sf2", "C D E F G A B\n");
  struct Row {
    std::string path;
    MMRESULT code;
    std::string says;
  };
  const Row rows[] = {
      {kTestSoundFont, MMSYSERR_NOERROR, ""},
      {(folder_ / "missing.sf2").string(), mm::MIDIERR_BADSOUNDFONT,
       "The SoundFont could not be loaded: " + (folder_ / "missing.sf2").string() +
           ": No such file or directory"},
      {(folder_ / "notes.sf2").string(), mm::MIDIERR_BADSOUNDFONT,
       "The SoundFont could not be loaded: " + (folder_ / "notes.sf2").string() +
           ": not a SoundFont"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(device_.CheckSoundFont(row.path), row.code) << row.path;
    if (row.code != MMSYSERR_NOERROR) {
      EXPECT_EQ(Text(row.code), row.says);
    }
  }
}

// A copy of a SoundFont with every sample silent: the same instruments, and no sound.
void WriteSilentCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string bytes = ReadBytes(from);
  const std::size_t chunk = bytes.find("smpl");
  ASSERT_NE(chunk, std::string::npos) << from << " has no sample chunk";
  std::uint32_t size = 0;
  for (int i = 3; i >= 0; --i) {
    size = (size << 8) | static_cast<unsigned char>(bytes[chunk + 4 + i]);
  }
  ASSERT_LE(chunk + 8 + size, bytes.size());
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(chunk + 8), size, '\0');
  WriteBytes(to, bytes);
}

// The sound's SoundFont is the one an open loads; while the synth plays, another is loaded at
// once, which the next notes come from, and a bad one leaves the synth as it was.
TEST_F(SynthSound, TheSoundFontIsLoadedAtTheOpenAndAtOnceWhileTheSynthPlays) {
  const std::filesystem::path silent = folder_ / "silent.sf2";
  WriteSilentCopy(kTestSoundFont, silent);
  WriteBytes(folder_ / "notes.sf2", "C D E F G A B\n");
  ASSERT_EQ(device_.SetSound({.soundFont = silent.string()}), MMSYSERR_NOERROR);
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  EXPECT_LT(FortissimoPeak(out), -80) << "the silent copy, as the open found it";

  ASSERT_EQ(device_.SetSound({.soundFont = kTestSoundFont}), MMSYSERR_NOERROR);
  EXPECT_NEAR(FortissimoPeak(out), kFortissimoPeak, 1.0) << "the test SoundFont, at once";

  EXPECT_EQ(device_.SetSound({.soundFont = (folder_ / "notes.sf2").string()}),
            mm::MIDIERR_BADSOUNDFONT);
  EXPECT_THAT(Text(mm::MIDIERR_BADSOUNDFONT), testing::HasSubstr("notes.sf2: not a SoundFont"));
  EXPECT_NEAR(FortissimoPeak(out), kFortissimoPeak, 1.0) << "plays on with the one it had";

  ASSERT_EQ(device_.SetSound({.soundFont = silent.string()}), MMSYSERR_NOERROR);
  EXPECT_LT(FortissimoPeak(out), -80) << "and back";
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

// VELVIX_SOUNDFONT names the SoundFont whatever the sound says, at the open and after.
TEST_F(SynthSound, VelvixSoundFontWinsOverTheSounds) {
  const std::filesystem::path silent = folder_ / "silent.sf2";
  WriteSilentCopy(kTestSoundFont, silent);
  ScopedEnvVar named("VELVIX_SOUNDFONT", kTestSoundFont);
  EXPECT_EQ(device_.SoundFontOverride(), kTestSoundFont);
  ASSERT_EQ(device_.SetSound({.soundFont = silent.string()}), MMSYSERR_NOERROR);
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  EXPECT_NEAR(FortissimoPeak(out), kFortissimoPeak, 1.0);
  ASSERT_EQ(device_.SetSound({.soundFont = silent.string(), .gain = -10}), MMSYSERR_NOERROR);
  EXPECT_NEAR(FortissimoPeak(out), kFortissimoPeak - 10, 1.0) << "the gain still reaches it";
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

}  // namespace
