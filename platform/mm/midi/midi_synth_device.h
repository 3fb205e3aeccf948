#pragma once

#include <memory>
#include <string>

#include "platform/mm/mm_result.h"

namespace mm {

class MidiOutput;

// The built-in synth as the MIDI output driver lists it, after the MIDI system's destinations:
// FluidSynth with the SoundFont VELVIX_SOUNDFONT names (Debian's GM SoundFont without it),
// sounding through the audio driver VELVIX_SYNTH_AUDIO forces or the first that starts. Nothing
// of FluidSynth is loaded before the first open.
class MidiSynthDevice {
 public:
  static constexpr const char* kName = "Built-in synth (FluidSynth)";

  // Opens the synth as the environment sets it up now. With jackAllowed false the synth keeps
  // off JACK (outputs of a stopped JACK server are still open, see JackMidiSystem).
  MMRESULT Open(bool jackAllowed, std::unique_ptr<MidiOutput>& output);
  // The text for a code that only the synth gives, with what its last failed open found; false
  // for every other code.
  bool ErrorText(MMRESULT code, std::string& text) const;

 private:
  std::string detail_;
};

}  // namespace mm
