// The built-in synth on the real FluidSynth, heard through its recording to a WAV file: what it
// plays and how loud, the file while it grows and once it is closed, how its opens fail, and that
// nothing of it is there before it is opened.
#include "platform/mm/midi/midi_synth.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/mm/midi/midi_out_driver.h"
#include "platform/mm/midi/midi_synth_device.h"
#include "platform/mm/midi/midi_synth_errors.h"
#include "tests/support/jack_server.h"
#include "tests/support/rendered_wav.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"

namespace {

// Messages on channel 1: the ocarina, nearly a sine, so that its pitch can be counted; A4.
constexpr std::uint32_t kOcarina = 0x00004FC0;
// The status is in the lowest byte and the data bytes follow upwards: 90 is Note On for channel 1,
// 45 is key 69 (A4), 64 is velocity 100.
constexpr std::uint32_t kNoteOn = 0x00644590;
constexpr std::uint32_t kNoteOff = 0x00004590;  // Note On, velocity 0
// A bend is a 14-bit value sent low seven bits first: 7F and 7F give 127 + 127 * 128 = 16383, the
// top of the range. The bottom is 0 and the centre 8192.
constexpr std::uint32_t kBendFullUp = 0x007F7FE0;
constexpr std::uint32_t kBendFullDown = 0x000000E0;
constexpr double kA4 = 440.0;
// E4 fortissimo on the piano that every channel starts with: the README's first sound.
constexpr std::uint32_t kFortissimoE4 = 0x007F4090;

// The process id keeps test processes that run side by side from using the same name.
std::string NoServerName() {
  return "velvix-synth-test-no-server-" + std::to_string(::getpid());
}

// The driver with the built-in synth, the test SoundFont, and its recording into a scratch
// folder; no MIDI system is reached (JACK only, and no server of that name runs), so the
// synth is device 0.
class BuiltInSynth : public testing::Test {
 protected:
  // The members, driver included, are already built when these checks run. A failed assertion here
  // keeps the test's body from running.
  void SetUp() override {
    ASSERT_EQ(::access(kTestSoundFont, R_OK), 0)
        << kTestSoundFont << " is missing: tools/deps test installs timgm6mb-soundfont";
    ASSERT_FALSE(folder_.Path().empty()) << "no scratch folder";
  }

  std::filesystem::path WavPath() const { return folder_ / "synth.wav"; }

  // Counts the devices before it opens number 0, and gives 0 when the open fails. Its checks do
  // not stop the test, so a caller that cannot go on without a handle asserts that it is not 0.
  HMIDIOUT Open() {
    EXPECT_EQ(driver_.midiOutGetNumDevs(), 1);
    HMIDIOUT out = 0;
    EXPECT_EQ(driver_.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    return out;
  }

  // Waits while the synth renders that much more sound; the frames written before the wait.
  std::size_t Render(double seconds) const {
    // The frame count from before the wait is what the tests use as the start of their spans, so
    // times in a span run from about the moment the last message was sent.
    const std::size_t from = wav_.WaitForMore(seconds);
    EXPECT_GE(wav_.Frames(), from + wav_.FramesIn(seconds)) << "the synth stopped rendering";
    return from;
  }

  // The order of the members matters. The folder comes first because WavPath() needs it, and the
  // variables are set before the driver is built. Destruction runs the other way, so the driver is
  // gone before the variables go out of scope and before the folder does.
  ScratchFolder folder_;
  ScopedEnvVar soundFont_{"VELVIX_SOUNDFONT", kTestSoundFont};
  ScopedEnvVar audio_{"VELVIX_SYNTH_AUDIO", "file:" + WavPath().string()};
  ScopedEnvVar midiApi_{"VELVIX_MIDI_API", "jack"};
  ScopedEnvVar jackServer_{"JACK_DEFAULT_SERVER", NoServerName()};
  ScopedEnvVar noJackStart_{"JACK_NO_START_SERVER", "1"};
  mm::MidiOutDriver driver_{std::make_unique<mm::MidiSynthDevice>()};
  RenderedWav wav_{WavPath()};
};

TEST_F(BuiltInSynth, IsListedAfterTheDestinationsByItsName) {
  // The count is taken before device 0 is asked for its name, as in the other tests that use the
  // synth by its number.
  ASSERT_EQ(driver_.midiOutGetNumDevs(), 1) << "no destinations, then the synth";
  MIDIOUTCAPS caps;
  ASSERT_EQ(driver_.midiOutGetDevCaps(0, caps), MMSYSERR_NOERROR);
  EXPECT_EQ(caps.szPname, "Built-in synth (FluidSynth)");
  EXPECT_EQ(driver_.midiOutGetDevCaps(1, caps), MMSYSERR_BADDEVICEID);
  // The same environment without the synth lists nothing, which shows that the one device above is
  // the synth and not a MIDI destination.
  mm::MidiOutDriver withoutSynth;
  EXPECT_EQ(withoutSynth.midiOutGetNumDevs(), 0);
}

TEST_F(BuiltInSynth, SoundsWhileANoteIsHeldAndEndsItAtTheReleaseAndAtAReset) {
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kOcarina), MMSYSERR_NOERROR);
  Render(0.3);
  // Counted before the note is sent, so the stretch from frame 0 up to here can hold no part of
  // it.
  const std::size_t before = wav_.Frames();
  EXPECT_LT(Rms(wav_.Samples(0, before)), kSilentRms) << "silence before the first note";

  ASSERT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MMSYSERR_NOERROR);
  const std::size_t held = Render(0.5);
  // The first tenth of a second is left out, since the message may take a moment to reach the
  // rendered sound and the note has its attack there.
  EXPECT_GT(Rms(wav_.Span(held, 0.1, 0.5)), kSoundingRms) << "the note sounds while it is held";

  ASSERT_EQ(driver_.midiOutShortMsg(out, kNoteOff), MMSYSERR_NOERROR);
  const std::size_t released = Render(1.5);
  // The note may take up to a second to fade; only the half second after that has to be silent.
  EXPECT_LT(Rms(wav_.Span(released, 1.0, 1.5)), kSilentRms) << "the note ends after its release";

  ASSERT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MMSYSERR_NOERROR);
  const std::size_t again = Render(0.4);
  // The note has to be heard again first, or the silence after the reset would prove nothing.
  EXPECT_GT(Rms(wav_.Span(again, 0.1, 0.4)), kSoundingRms);
  ASSERT_EQ(driver_.midiOutReset(out), MMSYSERR_NOERROR);
  const std::size_t reset = Render(1.5);
  EXPECT_LT(Rms(wav_.Span(reset, 1.0, 1.5)), kSilentRms) << "a reset ends the held note";
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

TEST_F(BuiltInSynth, PitchBendMovesTheNoteTwoSemitonesEachWay) {
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kOcarina), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MMSYSERR_NOERROR);
  const int rate = wav_.SampleRate();
  // Render() returns where the wait began, and the span skips the first 0.1 s after it, so the
  // count covers only the settled pitch. The remaining 0.4 s hold about 176 periods of a 440 Hz
  // tone.
  const double centre = ZeroCrossingFrequency(wav_.Span(Render(0.5), 0.1, 0.5), rate);
  EXPECT_NEAR(centre, kA4, kA4 * 0.01);

  ASSERT_EQ(driver_.midiOutShortMsg(out, kBendFullUp), MMSYSERR_NOERROR);
  const double up = ZeroCrossingFrequency(wav_.Span(Render(0.5), 0.1, 0.5), rate);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kBendFullDown), MMSYSERR_NOERROR);
  const double down = ZeroCrossingFrequency(wav_.Span(Render(0.5), 0.1, 0.5), rate);

  // A semitone is a factor of 2^(1/12), about 1.0595, and two of them about 1.1225. From 440 Hz
  // that is about 493.9 Hz up and 392.0 Hz down. The ratios are taken against the measured centre,
  // so a SoundFont tuned slightly off does not matter.
  const double semitone = std::pow(2.0, 1.0 / 12);
  EXPECT_NEAR(up / centre, semitone * semitone, 0.01) << up << " Hz against " << centre;
  EXPECT_NEAR(centre / down, semitone * semitone, 0.01) << down << " Hz against " << centre;
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

TEST_F(BuiltInSynth, WritesAHeaderThatSaysWhatTheFileHoldsWhileItRecords) {
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kOcarina), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MMSYSERR_NOERROR);
  Render(1.2);
  // The header is read before the frames are counted. The file goes on growing between the two, so
  // in the other order a correct header could seem to count more frames than are there.
  const std::optional<std::size_t> said = wav_.HeaderFrames();
  const std::size_t there = wav_.Frames();
  ASSERT_TRUE(said) << "the header's sizes disagree";
  EXPECT_LE(*said, there) << "the header never counts samples that are not there yet";
  EXPECT_LT(there - *said, wav_.FramesIn(1.0)) << "the header is a second behind at most";
  EXPECT_GT(Rms(wav_.Span(*said - wav_.FramesIn(0.5), 0, 0.5)), kSoundingRms)
      << "what the header counts is the note";
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
  // Closing ends the growth, so the two counts must now be equal, where before the header was
  // allowed to lag.
  EXPECT_EQ(wav_.HeaderFrames(), wav_.Frames()) << "closed, it counts every frame";
}

// Closed as the program closes an output, reset first: the reset lets the note go, and its release
// is recorded until it has died away, well before the two seconds a release may take at most.
TEST_F(BuiltInSynth, KeepsTheReleaseOfTheLastNoteWhenItCloses) {
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kOcarina), MMSYSERR_NOERROR);
  ASSERT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MMSYSERR_NOERROR);
  Render(0.5);
  const std::size_t closed = wav_.Frames();  // the close comes a moment after this frame
  // The file is not waited for after this: once midiOutClose returns, the release has been written
  // and the header is final.
  EXPECT_EQ(driver_.midiOutReset(out), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);

  const std::size_t end = wav_.Frames();
  // Measured from a tenth of a second after the last count, so that sound recorded before the
  // reset is not taken for the release.
  EXPECT_GT(Rms(wav_.Span(closed, 0.1, 0.2)), kSoundingRms) << "the note sounds on after the close";
  // Only the last 10 ms have to be silent. The release before them may still be fading.
  EXPECT_LT(Rms(wav_.Samples(end - wav_.FramesIn(0.01), end)), kSilentRms)
      << "and the file ends once it has died away";
  // A release cut off by the two-second limit would make this difference about 2 s, so staying
  // below 1.5 s shows that silence ended the recording.
  EXPECT_LT(end - closed, wav_.FramesIn(1.5)) << "no longer";
  EXPECT_EQ(wav_.HeaderFrames(), end);
}

// A single fortissimo note peaks near -6 dBFS on Debian's GM SoundFont, FluidR3_GM, which
// fluid-soundfont-gm installs as default-GM.sf2; the test SoundFont's piano is 5 dB quieter.
struct PeakRow {
  const char* soundFont;
  double dbfs;
};

// The levels are about 5 dB apart and the test allows 1 dB either way, so a note played from the
// wrong SoundFont fails its row.
constexpr PeakRow kPeaks[] = {
    {"/usr/share/sounds/sf2/FluidR3_GM.sf2", -5.9},
    {kTestSoundFont, -11.0},
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// PeakRow. Without it a row would be printed as raw bytes.
void PrintTo(const PeakRow& row, std::ostream* out) {
  *out << row.soundFont;
}

// BuiltInSynth already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FortissimoNote : public BuiltInSynth, public testing::WithParamInterface<PeakRow> {};

TEST_P(FortissimoNote, PeaksAtTheSynthsLevel) {
  // Only the Debian SoundFont can lead to a skip, because SetUp() has already required the test
  // SoundFont to be there.
  if (::access(GetParam().soundFont, R_OK) != 0) {
    GTEST_SKIP() << GetParam().soundFont << " is not installed";
  }
  // The fixture's driver exists by now, so this works only because the variable is read when the
  // synth opens. It covers the fixture's own setting until the test ends.
  ScopedEnvVar soundFont("VELVIX_SOUNDFONT", GetParam().soundFont);
  const HMIDIOUT out = Open();
  ASSERT_NE(out, 0);
  // From before the note: a synth behind the clock (under valgrind) renders its attack at once.
  const std::size_t on = wav_.Frames();
  ASSERT_EQ(driver_.midiOutShortMsg(out, kFortissimoE4), MMSYSERR_NOERROR);
  Render(1.0);
  // The level is that of the louder channel, as the left and the right may peak differently.
  const double peak = std::max(PeakDbfs(wav_.Span(on, 0, 1.0)), PeakDbfs(wav_.Span(on, 0, 1.0, 1)));
  EXPECT_NEAR(peak, GetParam().dbfs, 1.0) << GetParam().soundFont;
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

INSTANTIATE_TEST_SUITE_P(SoundFonts, FortissimoNote, testing::ValuesIn(kPeaks));

TEST_F(BuiltInSynth, IsOpenOnceAtATime) {
  const HMIDIOUT out = Open();
  HMIDIOUT second = 0x1234;
  // The handle is preset to a nonzero value, so the check for 0 below shows that the refused open
  // cleared it.
  EXPECT_EQ(driver_.midiOutOpen(&second, 0, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
  // The refusal lasts only as long as the first handle is open. The same device opens again right
  // after the close.
  EXPECT_EQ(driver_.midiOutOpen(&second, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_.midiOutClose(second), MMSYSERR_NOERROR);
}

// Under the sanitizer build a leak of any one open shows a hundredfold.
TEST_F(BuiltInSynth, OpensAndClosesAHundredTimes) {
  ASSERT_EQ(driver_.midiOutGetNumDevs(), 1);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    HMIDIOUT out = 0;
    ASSERT_EQ(driver_.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // Nothing waits for sound between the calls, so each close comes soon after its open, while
    // the recording has barely begun. The reset lets the note go first, as the program does when
    // it closes an output.
    ASSERT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MMSYSERR_NOERROR);
    ASSERT_EQ(driver_.midiOutReset(out), MMSYSERR_NOERROR);
    ASSERT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
  }
}

TEST_F(BuiltInSynth, NothingOfFluidSynthIsLoadedBeforeTheSynthOpens) {
  const auto loaded = [] {
    // RTLD_NOLOAD gives a handle only if the library is already in the process and never loads it.
    // A handle still raises the library's reference count, which the dlclose below takes back.
    void* library = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
      dlclose(library);  // only the count this look took
    }
    return library != nullptr;
  };
  // What is loaded belongs to the whole process and not to this fixture. The test can tell
  // something only when no earlier test in the same run has left the library in place.
  if (loaded()) {
    GTEST_SKIP() << "an earlier test in this process has opened the synth";
  }
  ASSERT_EQ(driver_.midiOutGetNumDevs(), 1);
  // Both the count and the name are asked for before the look, since either could be what pulls
  // the library in.
  MIDIOUTCAPS caps;
  ASSERT_EQ(driver_.midiOutGetDevCaps(0, caps), MMSYSERR_NOERROR);
  EXPECT_FALSE(loaded()) << "listing the synth loads nothing";
  const HMIDIOUT out = Open();
  // This also proves the look itself: if it searched for the wrong library name, the check before
  // the open would pass for nothing.
  EXPECT_TRUE(loaded());
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
}

// A failed open of the synth, and what its error text says.
struct FailedOpenRow {
  const char* what;
  const char* soundFont;  // a name in the scratch folder, or the test SoundFont when null
  const char* audio;      // VELVIX_SYNTH_AUDIO, "%s" standing for the scratch folder
  MMRESULT code;
  const char* says;
};

// The first two rows pair a bad SoundFont with a usable audio setting, and the other three the
// test SoundFont with a bad audio setting, so each open has one thing wrong. The expected text is
// a fragment. The "gramophone" row stops after "only " because the drivers that follow depend on
// the FluidSynth installed.
constexpr FailedOpenRow kFailedOpens[] = {
    {"a SoundFont that is not there", "missing.sf2", "file:%s/synth.wav", mm::MIDIERR_BADSOUNDFONT,
     "missing.sf2 (VELVIX_SOUNDFONT): No such file or directory"},
    {"a file that is no SoundFont", "notes.txt", "file:%s/synth.wav", mm::MIDIERR_BADSOUNDFONT,
     "notes.txt (VELVIX_SOUNDFONT): not a SoundFont"},
    {"a WAV file in a folder that is not there", nullptr, "file:%s/none/synth.wav",
     mm::MIDIERR_NOAUDIO,
     "No audio output could be opened: file (VELVIX_SYNTH_AUDIO): Failed to open audio file"},
    {"a driver FluidSynth does not have", nullptr, "gramophone", mm::MIDIERR_NOAUDIO,
     "gramophone (VELVIX_SYNTH_AUDIO): FluidSynth has no such driver, only "},
    {"JACK without a server", nullptr, "jack", mm::MIDIERR_NOAUDIO,
     "jack (VELVIX_SYNTH_AUDIO): no JACK server runs"},
};

// The variables are initialised from Audio() and SoundFont(), which both use the scratch folder,
// so folder_ has to stay the first member. GetParam() can already be called while the fixture is
// being built.
class FailedSynthOpen : public testing::TestWithParam<FailedOpenRow> {
 protected:
  std::string Audio() const {
    std::string audio = GetParam().audio;
    // With a scratch folder /tmp/x, "file:%s/none/synth.wav" becomes "file:/tmp/x/none/synth.wav".
    // Values without a placeholder, such as "jack", pass unchanged.
    if (const auto at = audio.find("%s"); at != std::string::npos) {
      audio.replace(at, 2, folder_.Path().string());
    }
    return audio;
  }
  std::optional<std::string> SoundFont() const {
    if (GetParam().soundFont == nullptr) {
      return kTestSoundFont;
    }
    // Written for each row that names a file, so notes.txt exists when it is wanted, while
    // missing.sf2 is never created and stays missing.
    WriteBytes(folder_ / "notes.txt", "C D E F G A B\n");
    return (folder_ / GetParam().soundFont).string();
  }

  ScratchFolder folder_;
  ScopedEnvVar soundFont_{"VELVIX_SOUNDFONT", SoundFont()};
  ScopedEnvVar audio_{"VELVIX_SYNTH_AUDIO", Audio()};
  ScopedEnvVar midiApi_{"VELVIX_MIDI_API", "jack"};
  ScopedEnvVar jackServer_{"JACK_DEFAULT_SERVER", NoServerName()};
  ScopedEnvVar noJackStart_{"JACK_NO_START_SERVER", "1"};
};

TEST_P(FailedSynthOpen, LeavesNoHandleAndSaysWhy) {
  // Built here rather than in the fixture, after the environment of the row has been set.
  mm::MidiOutDriver driver(std::make_unique<mm::MidiSynthDevice>());
  ASSERT_EQ(driver.midiOutGetNumDevs(), 1);
  HMIDIOUT out = 0x1234;
  EXPECT_EQ(driver.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), GetParam().code) << GetParam().what;
  EXPECT_EQ(out, 0);
  std::string text;
  // The code alone cannot name the path or the driver. The driver has to have kept the detail of
  // the failed open for the text to contain it.
  ASSERT_EQ(driver.midiOutGetErrorText(GetParam().code, text), MMSYSERR_NOERROR);
  EXPECT_NE(text.find(GetParam().says), std::string::npos) << GetParam().what << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(Synth, FailedSynthOpen, testing::ValuesIn(kFailedOpens));

TEST(SynthWithoutSoundFont, SaysWhatToInstall) {
  ScratchFolder folder;
  mm::MidiSynth::Setup setup;
  // Only the path is filled in; the source stays as Setup has it. A missing file then gives
  // MIDIERR_NOSOUNDFONT, while one named by VELVIX_SOUNDFONT gives MIDIERR_BADSOUNDFONT.
  setup.soundFont.path = (folder / "default-GM.sf2").string();
  setup.forcedAudio = mm::SynthAudio{"file", (folder / "synth.wav").string()};
  std::unique_ptr<mm::MidiSynth> synth;
  std::string detail;
  ASSERT_EQ(mm::MidiSynth::Open(setup, synth, detail), mm::MIDIERR_NOSOUNDFONT);
  EXPECT_EQ(synth, nullptr);
  // The recording would have created this file, so its absence shows that the SoundFont is checked
  // before the audio is opened.
  EXPECT_FALSE(std::filesystem::exists(folder / "synth.wav")) << "no audio was started";
  EXPECT_EQ(mm::SynthErrorText(mm::MIDIERR_NOSOUNDFONT, detail),
            "No General MIDI SoundFont was found: install fluid-soundfont-gm or set "
            "VELVIX_SOUNDFONT");
}

TEST(SynthWithoutAudio, NamesEveryDriverItTriedAndWhatEachSaid) {
  if (::access("/dev/snd", F_OK) == 0) {
    GTEST_SKIP() << "this machine has a sound card, which ALSA would play on";
  }
  ScratchFolder folder;
  ScopedEnvVar soundFont("VELVIX_SOUNDFONT", kTestSoundFont);
  ScopedEnvVar audio("VELVIX_SYNTH_AUDIO", std::nullopt);
  // Points PulseAudio's client at a socket that does not exist, so a sound server on the desktop
  // running the test is not reached.
  ScopedEnvVar pulse("PULSE_SERVER", "unix:" + (folder / "no-pulse").string());
  ScopedEnvVar midiApi("VELVIX_MIDI_API", "jack");
  ScopedEnvVar jackServer("JACK_DEFAULT_SERVER", NoServerName());
  ScopedEnvVar noJackStart("JACK_NO_START_SERVER", "1");
  mm::MidiOutDriver driver(std::make_unique<mm::MidiSynthDevice>());
  ASSERT_EQ(driver.midiOutGetNumDevs(), 1);
  HMIDIOUT out = 0;
  ASSERT_EQ(driver.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), mm::MIDIERR_NOAUDIO);
  std::string text;
  ASSERT_EQ(driver.midiOutGetErrorText(mm::MIDIERR_NOAUDIO, text), MMSYSERR_NOERROR);
  // The start of the text fixes the order of the attempts, JACK and then PulseAudio, each with its
  // own reason and separated by "; ".
  EXPECT_THAT(text,
              testing::StartsWith("No audio output could be opened: jack: no JACK server "
                                  "runs; pulseaudio: Failed to create PulseAudio connection"));
  // The full stop and the line break right after the reason show that ALSA was the last driver
  // tried.
  EXPECT_THAT(text, testing::HasSubstr("; alsa: no sound card (/dev/snd).\n"));
  EXPECT_THAT(text, testing::HasSubstr("VELVIX_SYNTH_AUDIO=file:PATH.wav")) << "the way on";
}

// Beside a MIDI system: a failed open of the synth leaves every other output as it was.
TEST(SynthBesideJack, AFailedOpenLeavesTheOtherOutputsWorking) {
  JackServer server;
  if (server.JackdMissing()) {
    GTEST_SKIP() << server.Problem();
  }
  ASSERT_TRUE(server.Running()) << server.Problem();
  ScratchFolder folder;
  ScopedEnvVar midiApi("VELVIX_MIDI_API", "jack");
  ScopedEnvVar soundFont("VELVIX_SOUNDFONT", (folder / "missing.sf2").string());
  ScopedEnvVar audio("VELVIX_SYNTH_AUDIO", "file:" + (folder / "synth.wav").string());
  mm::MidiOutDriver driver(std::make_unique<mm::MidiSynthDevice>());
  // A server runs this time, but it offers no MIDI destinations, so the synth is still device 0.
  ASSERT_EQ(driver.midiOutGetNumDevs(), 1);

  HMIDIOUT virtualPort = 0;
  // Opened before the synth fails, so that there is a working output for the failure to disturb.
  ASSERT_EQ(driver.midiOutOpen(&virtualPort, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  HMIDIOUT synth = 0;
  EXPECT_EQ(driver.midiOutOpen(&synth, 0, 0, 0, CALLBACK_NULL), mm::MIDIERR_BADSOUNDFONT);
  EXPECT_EQ(driver.midiOutShortMsg(virtualPort, kNoteOn), MMSYSERR_NOERROR);
  std::string text;
  // The synth's failure is the latest one, yet a code that is not the synth's must still get the
  // MIDI system's own text.
  ASSERT_EQ(driver.midiOutGetErrorText(MIDIERR_NOTREADY, text), MMSYSERR_NOERROR);
  EXPECT_NE(text.find("JACK server has stopped"), std::string::npos) << "the MIDI system's texts";

  {
    // Covers the missing SoundFont for this block only. The same driver now opens the synth, so
    // the earlier failure was not remembered.
    ScopedEnvVar found("VELVIX_SOUNDFONT", kTestSoundFont);
    ASSERT_EQ(driver.midiOutOpen(&synth, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR) << "tried anew";
  }
  EXPECT_EQ(driver.midiOutShortMsg(synth, kNoteOn), MMSYSERR_NOERROR);
  // The virtual port is reset, closed and opened again while the synth stays open, which shows
  // that neither output depends on the other's state.
  EXPECT_EQ(driver.midiOutReset(virtualPort), MMSYSERR_NOERROR);
  EXPECT_EQ(driver.midiOutClose(virtualPort), MMSYSERR_NOERROR);
  HMIDIOUT again = 0;
  EXPECT_EQ(driver.midiOutOpen(&again, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  EXPECT_EQ(driver.midiOutClose(synth), MMSYSERR_NOERROR);
  EXPECT_EQ(driver.midiOutClose(again), MMSYSERR_NOERROR);
}

// The ports a JACK port is connected to, as a client of the test sees them.
std::vector<std::string> ConnectionsOf(const std::string& port) {
  std::vector<std::string> connected;
  // JackNoStartServer keeps this look from starting a server of its own. If no client can be
  // opened, the result is empty, as it is for a port without connections.
  jack_client_t* client = jack_client_open("synth test", JackNoStartServer, nullptr);
  if (client == nullptr) {
    return connected;
  }
  // JACK returns an array that ends with a null pointer, or null when there are no connections.
  // The array belongs to the caller, so the names are copied out before jack_free releases it.
  if (const char** names =
          jack_port_get_all_connections(client, jack_port_by_name(client, port.c_str()));
      names != nullptr) {
    for (const char** name = names; *name != nullptr; ++name) {
      connected.emplace_back(*name);
    }
    jack_free(names);
  }
  jack_client_close(client);
  return connected;
}

// The synth on a JACK server of the test's own, the audio left to the synth's choice.
class SynthOnJack : public testing::Test {
 protected:
  void SetUp() override {
    // A machine without jackd skips these tests, but a server that is installed and does not run
    // is a failure.
    if (server_.JackdMissing()) {
      GTEST_SKIP() << server_.Problem();
    }
    ASSERT_TRUE(server_.Running()) << server_.Problem();
    ASSERT_EQ(driver_.midiOutGetNumDevs(), 1) << "the synth alone";
  }

  // The server comes first so that it runs before the driver is built and is still there when the
  // driver is destroyed.
  JackServer server_;
  ScopedEnvVar midiApi_{"VELVIX_MIDI_API", "jack"};
  ScopedEnvVar soundFont_{"VELVIX_SOUNDFONT", kTestSoundFont};
  ScopedEnvVar audio_{"VELVIX_SYNTH_AUDIO", std::nullopt};
  mm::MidiOutDriver driver_{std::make_unique<mm::MidiSynthDevice>()};
};

TEST_F(SynthOnJack, SoundsThroughTheRunningServerIntoItsPlaybackPorts) {
  HMIDIOUT out = 0;
  ASSERT_EQ(driver_.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  // The ports are looked at right after the open, so the open itself must have connected them.
  // Left goes to the first playback port and right to the second.
  EXPECT_THAT(ConnectionsOf("Velvix synth:left"), testing::ElementsAre("system:playback_1"));
  EXPECT_THAT(ConnectionsOf("Velvix synth:right"), testing::ElementsAre("system:playback_2"));
  EXPECT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_.midiOutReset(out), MMSYSERR_NOERROR);
  EXPECT_EQ(driver_.midiOutClose(out), MMSYSERR_NOERROR);
  EXPECT_THAT(ConnectionsOf("Velvix synth:left"), testing::IsEmpty()) << "its ports are gone";
}

TEST_F(SynthOnJack, OnAKilledServerItFailsAsEveryJackOutputDoes) {
  HMIDIOUT out = 0;
  ASSERT_EQ(driver_.midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  server_.Kill();
  // The client learns of the server's end a moment after the kill, so the first messages may still
  // succeed. They are repeated until one fails, for 10 s at most.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (driver_.midiOutShortMsg(out, kNoteOn) == MMSYSERR_NOERROR &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The loop may also have ended at the deadline, so the code is checked once more here. It also
  // has to be this code and not just some failure.
  EXPECT_EQ(driver_.midiOutShortMsg(out, kNoteOn), MIDIERR_NOTREADY);
  HMIDIOUT other = 0;
  EXPECT_EQ(driver_.midiOutOpen(&other, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MIDIERR_NOTREADY)
      << "no new JACK client while the synth's is a dead server's";
  EXPECT_EQ(driver_.midiOutReset(out), MIDIERR_NOTREADY);
  // The close reports the lost server too, rather than success, as the send and the reset before
  // it do.
  EXPECT_EQ(driver_.midiOutClose(out), MIDIERR_NOTREADY);
}

}  // namespace
