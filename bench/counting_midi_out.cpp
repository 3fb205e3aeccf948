/*
 * Forwards each short message, then logs and counts it even if sending failed.
 */
#include "bench/counting_midi_out.h"

MMRESULT CountingMidiOut::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  const MMRESULT result = mm::MidiOutDriver::midiOutShortMsg(midiOut, message);
  sent_.Add({message, std::chrono::steady_clock::now()});
  ++count_;
  return result;
}
