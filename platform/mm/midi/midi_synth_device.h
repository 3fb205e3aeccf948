#pragma once

#include <memory>
#include <string>

#include "platform/mm/midi/midi_synth_setup.h"
#include "platform/mm/mm_result.h"
#include "platform/mm/synth_system.h"

namespace mm {

class MidiOutput;
class MidiSynth;

// The built-in synth as the MIDI output driver lists it, after the MIDI system's destinations:
// FluidSynth with the SoundFont VELVIX_SOUNDFONT names (else the sound's, else Debian's GM
// SoundFont), sounding through the audio driver VELVIX_SYNTH_AUDIO forces or the first that
// starts. Nothing of FluidSynth is loaded before the first open or check. Its sound
// (SynthSystem) reaches the synth that plays at once, and every synth opened after.
class MidiSynthDevice : public SynthSystem {
 public:
  static constexpr const char* kName = "Built-in synth (FluidSynth)";

  // Opens the synth as the environment and the sound set it up now. With jackAllowed false the
  // synth keeps off JACK (outputs of a stopped JACK server are still open, see JackMidiSystem).
  MMRESULT Open(bool jackAllowed, std::unique_ptr<MidiOutput>& output);

  MMRESULT SetSound(const SynthSound& sound) override;
  MMRESULT CheckSoundFont(const std::string& path) override;
  std::string SoundFontOverride() const override;
  // The text for a code that only the synth gives, with what its last failure found; false for
  // every other code.
  bool ErrorText(MMRESULT code, std::string& text) const override;

 private:
  SoundFontChoice SoundFont() const;

  SynthSound sound_;
  MidiSynth* playing_ = nullptr;  // the open synth, owned by its output
  std::string detail_;
};

}  // namespace mm
