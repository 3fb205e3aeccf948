// What the environment asks of the built-in synth, and the texts of its failures.
#include "platform/mm/midi/midi_synth_setup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/mm/midi/midi_synth_errors.h"

namespace {

using mm::SynthAudio;

// A null value stands for an unset variable. An empty forced means that no driver is forced and
// the automatic choice applies.
struct AudioRow {
  const char* value;
  std::optional<SynthAudio> forced;
};

// The driver's name is lowercased while the path after the colon keeps its case and its spaces:
// "FILE:Relative/Take.WAV" gives "file" and "Relative/Take.WAV". A missing or empty path becomes
// velvix.wav. An unknown name such as "gramophone" passes the parse unchanged; it is the open that
// refuses it.
const AudioRow kAudioRows[] = {
    {nullptr, std::nullopt},
    {"", std::nullopt},
    {"jack", SynthAudio{"jack", ""}},
    {"PulseAudio", SynthAudio{"pulseaudio", ""}},
    {"file:/tmp/Take 1.wav", SynthAudio{"file", "/tmp/Take 1.wav"}},
    {"FILE:Relative/Take.WAV", SynthAudio{"file", "Relative/Take.WAV"}},
    {"file:", SynthAudio{"file", "velvix.wav"}},
    {"file", SynthAudio{"file", "velvix.wav"}},
    {"gramophone", SynthAudio{"gramophone", ""}},
};

class SynthAudioValue : public testing::TestWithParam<AudioRow> {};

TEST_P(SynthAudioValue, ForcesTheDriverItNames) {
  EXPECT_EQ(mm::ParseSynthAudio(GetParam().value), GetParam().forced)
      << (GetParam().value != nullptr ? GetParam().value : "(unset)");
}

INSTANTIATE_TEST_SUITE_P(Values, SynthAudioValue, testing::ValuesIn(kAudioRows));

TEST(AutomaticSynthAudio, TriesJackThenTheDesktopsServersThenAlsaAmongThoseThere) {
  using testing::ElementsAre;
  // The names come in alphabetical order here, so the expected jack, pulseaudio, alsa can only
  // come from the function's own preference. The file, oss and sdl2 drivers are dropped.
  const std::vector<std::string> debian{"alsa", "file", "jack", "oss", "pulseaudio", "sdl2"};
  EXPECT_THAT(
      mm::AutomaticSynthAudio(debian),
      ElementsAre(SynthAudio{"jack", ""}, SynthAudio{"pulseaudio", ""}, SynthAudio{"alsa", ""}));
  // PipeWire is listed after PulseAudio here and still has to come out before it.
  EXPECT_THAT(mm::AutomaticSynthAudio({"pulseaudio", "pipewire", "alsa", "jack"}),
              ElementsAre(SynthAudio{"jack", ""}, SynthAudio{"pipewire", ""},
                          SynthAudio{"pulseaudio", ""}, SynthAudio{"alsa", ""}));
  // With nothing suitable there the result is an empty list and not a fallback to whatever driver
  // remains.
  EXPECT_THAT(mm::AutomaticSynthAudio({"file", "oss"}), testing::IsEmpty())
      << "a file is written only when asked for";
}

// VELVIX_SOUNDFONT wins over the sound's SoundFont, which wins over Debian's default.
TEST(SoundFontChoice, IsTheEnvironmentsElseTheSoundsElseDebiansDefault) {
  using Source = mm::SoundFontChoice::Source;
  // A null or empty environment counts as unset, and an empty sound means that the sound names no
  // SoundFont.
  struct Case {
    const char* environment;
    std::string sound;
    mm::SoundFontChoice choice;
  };
  // The choice carries its source beside the path, so a right path credited to the wrong source
  // fails too.
  const Case cases[] = {
      {nullptr, "", {"/usr/share/sounds/sf2/default-GM.sf2", Source::Default}},
      {"", "", {"/usr/share/sounds/sf2/default-GM.sf2", Source::Default}},
      {nullptr, "/home/me/Piano.sf2", {"/home/me/Piano.sf2", Source::Sound}},
      {"", "/home/me/Piano.sf2", {"/home/me/Piano.sf2", Source::Sound}},
      {"/opt/Organ.sf2", "", {"/opt/Organ.sf2", Source::Environment}},
      {"/opt/Organ.sf2", "/home/me/Piano.sf2", {"/opt/Organ.sf2", Source::Environment}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mm::ParseSoundFontChoice(c.environment, c.sound), c.choice)
        << (c.environment != nullptr ? c.environment : "(unset)") << ", " << c.sound;
  }
}

struct TextRow {
  MMRESULT code;
  const char* text;  // with the detail "DETAIL"
};

// The detail is passed for each code, yet the text for MIDIERR_NOSOUNDFONT has no place for it and
// must come out without it.
constexpr TextRow kTextRows[] = {
    {mm::MIDIERR_NOSYNTH,
     "The built-in synth needs FluidSynth's library (install libfluidsynth3), which could not be "
     "loaded: DETAIL"},
    {mm::MIDIERR_NOSOUNDFONT,
     "No General MIDI SoundFont was found: install fluid-soundfont-gm or set VELVIX_SOUNDFONT"},
    {mm::MIDIERR_BADSOUNDFONT, "The SoundFont could not be loaded: DETAIL"},
    {mm::MIDIERR_NOAUDIO,
     "No audio output could be opened: DETAIL.\n\nWithout sound, start Velvix with "
     "VELVIX_SYNTH_AUDIO=file:PATH.wav to record the synth to a WAV file instead."},
};

class SynthErrorText : public testing::TestWithParam<TextRow> {};

TEST_P(SynthErrorText, SaysWhatFailedWithWhatTheOpenFound) {
  // The result is an optional, so a code left without a text fails here as well.
  EXPECT_EQ(mm::SynthErrorText(GetParam().code, "DETAIL"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Codes, SynthErrorText, testing::ValuesIn(kTextRows));

TEST(SynthErrorTextOfOtherCodes, IsLeftToTheMidiSystem) {
  // No text at all, rather than an empty one, is how a caller can tell that the code is not one of
  // the synth's own.
  for (MMRESULT code : {MMSYSERR_NOERROR, MMSYSERR_ALLOCATED, MIDIERR_NOTREADY, MIDIERR_NODEVICE}) {
    EXPECT_EQ(mm::SynthErrorText(code, "DETAIL"), std::nullopt) << code;
  }
}

}  // namespace
