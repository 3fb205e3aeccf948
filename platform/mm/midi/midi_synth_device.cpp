/*
 * Turns the environment's settings into a playing MidiOutput, and keeps the reason of a failed
 * open so that a later ErrorText can put it into words.
 */
#include "platform/mm/midi/midi_synth_device.h"

#include <cstdlib>

#include "platform/mm/midi/midi_output.h"
#include "platform/mm/midi/midi_synth.h"
#include "platform/mm/midi/midi_synth_errors.h"

namespace mm {

MMRESULT MidiSynthDevice::Open(bool jackAllowed, std::unique_ptr<MidiOutput>& output) {
  const MidiSynth::Setup setup{ParseSoundFontChoice(std::getenv("VELVIX_SOUNDFONT")),
                               ParseSynthAudio(std::getenv("VELVIX_SYNTH_AUDIO")), jackAllowed};
  std::unique_ptr<MidiSynth> synth;
  std::string detail;
  if (const MMRESULT result = MidiSynth::Open(setup, synth, detail); result != MMSYSERR_NOERROR) {
    // Set on failure only, with output left as it was; an open that succeeds later does not clear
    // it.
    detail_ = detail;
    return result;
  }
  output = std::make_unique<MidiOutput>(std::move(synth), kName);
  return MMSYSERR_NOERROR;
}

bool MidiSynthDevice::ErrorText(MMRESULT code, std::string& text) const {
  std::optional<std::string> known = SynthErrorText(code, detail_);
  if (!known) {
    return false;
  }
  text = std::move(*known);
  return true;
}

}  // namespace mm
