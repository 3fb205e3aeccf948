#include "platform/mm/midi/midi_synth_errors.h"

namespace mm {

std::optional<std::string> SynthErrorText(MMRESULT code, const std::string& detail) {
  switch (code) {
    case MIDIERR_NOSYNTH:
      return "The built-in synth needs FluidSynth's library (install libfluidsynth3), which "
             "could not be loaded: " +
             detail;
    case MIDIERR_NOSOUNDFONT:
      return std::string(
          "No General MIDI SoundFont was found: install fluid-soundfont-gm or set "
          "VELVIX_SOUNDFONT");
    case MIDIERR_BADSOUNDFONT:
      return "The SoundFont could not be loaded: " + detail;
    case MIDIERR_NOAUDIO:
      // Most often a machine without sound, such as a server or a container: the way on.
      return "No audio output could be opened: " + detail +
             ".\n\nWithout sound, start Velvix with VELVIX_SYNTH_AUDIO=file:PATH.wav to record "
             "the synth to a WAV file instead.";
    default:
      return std::nullopt;
  }
}

}  // namespace mm
