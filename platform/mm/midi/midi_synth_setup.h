#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/mm/synth_system.h"

namespace mm {

// The SoundFont the built-in synth loads, and who chose it: VELVIX_SOUNDFONT, the synth's sound
// (SynthSound), or nobody, for Debian's General MIDI SoundFont, which each of its GM SoundFont
// packages provides (SYNTH_DEFAULT_SOUNDFONT).
struct SoundFontChoice {
  enum class Source { Default, Environment, Sound };
  std::string path;
  Source source = Source::Default;

  friend bool operator==(const SoundFontChoice&, const SoundFontChoice&) = default;
};

// The choice of a value of VELVIX_SOUNDFONT, which wins, and of the sound's SoundFont; null and
// empty name none.
SoundFontChoice ParseSoundFontChoice(const char* environment, const std::string& sound);

// One way for the synth to sound: a FluidSynth audio driver by its name, and for "file" the
// WAV file it writes.
struct SynthAudio {
  std::string driver;
  std::string file;

  friend bool operator==(const SynthAudio&, const SynthAudio&) = default;
};

// The driver a value of VELVIX_SYNTH_AUDIO forces: "file:PATH" (a WAV file at PATH; "file"
// alone writes velvix.wav), or any other driver's name, in any case. Nothing for null and empty,
// which leave the choice to the synth.
std::optional<SynthAudio> ParseSynthAudio(const char* value);

// The drivers the synth tries when nothing is forced, in order: JACK (taken only when a server
// runs), PipeWire, PulseAudio (which PipeWire's pulse server also speaks), then ALSA; those of
// them among available, the drivers this FluidSynth has.
std::vector<SynthAudio> AutomaticSynthAudio(const std::vector<std::string>& available);

}  // namespace mm
