#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mm {

// Debian's General MIDI SoundFont, which each of its GM SoundFont packages provides.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// The SoundFont the built-in synth loads: the one VELVIX_SOUNDFONT names, or Debian's default.
struct SoundFontChoice {
  std::string path;
  bool named = false;  // by VELVIX_SOUNDFONT

  friend bool operator==(const SoundFontChoice&, const SoundFontChoice&) = default;
};

// The choice a value of VELVIX_SOUNDFONT stands for; null and empty leave the default.
SoundFontChoice ParseSoundFontChoice(const char* value);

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
