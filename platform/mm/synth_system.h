#pragma once

// The multimedia system's built-in synth beyond its MIDI output device: the sound it makes, from
// which SoundFont, how loud, and whether its reverb and chorus sound. mm::MidiSynthDevice
// (platform/mm/midi/) is this machine's; tests give a recording fake.

#include <string>

#include "platform/mm/mm_result.h"

// Debian's General MIDI SoundFont, which the synth plays unless another is named.
inline constexpr const char* SYNTH_DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/default-GM.sf2";

// The gain in dB against the synth's own level, at which a single fortissimo note of Debian's
// GM SoundFont peaks near -6 dBFS. The synth plays from 40 dB below it to 17 above (FluidSynth's
// highest gain); a gain beyond that plays as the nearest.
inline constexpr int SYNTH_GAIN_MIN = -40;
inline constexpr int SYNTH_GAIN_MAX = 17;

struct SynthSound {
  std::string soundFont;  // the file; empty for SYNTH_DEFAULT_SOUNDFONT
  int gain = 0;           // dB
  bool reverb = true;     // FluidSynth's reverb and chorus, as a synth starts with them
  bool chorus = true;

  friend bool operator==(const SynthSound&, const SynthSound&) = default;
};

class SynthSystem {
 public:
  virtual ~SynthSystem() = default;

  // The sound from now on: the synth's next open starts with it, and an open synth takes it at
  // once, a new SoundFont loaded while it plays. A SoundFont that does not load gives its code,
  // and the synth plays on with the one it has, the rest of the sound changed. VELVIX_SOUNDFONT,
  // when set, names the SoundFont whatever sound.soundFont says.
  virtual MMRESULT SetSound(const SynthSound& sound) = 0;
  // 0 when the file is a SoundFont the synth can load, else the code that loading it would give.
  virtual MMRESULT CheckSoundFont(const std::string& path) = 0;
  // The SoundFont VELVIX_SOUNDFONT names, which the synth plays whatever its sound says; empty
  // while it names none.
  virtual std::string SoundFontOverride() const = 0;
  // The text of a code these calls or the synth's open gave, with what the last failure found
  // (the file and why); false for every other code.
  virtual bool ErrorText(MMRESULT code, std::string& text) const = 0;
};
