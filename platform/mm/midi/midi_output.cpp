#include "platform/mm/midi/midi_output.h"

#include "platform/mm/midi/midi_reset_sequence.h"

namespace mm {

MMRESULT MidiOutput::Send(const MidiBytes& message) {
  const MMRESULT result = DeliverUnlessStopped(message);
  if (result == MMSYSERR_NOERROR) {
    held_.Track(message);
    used_.Track(message);
  }
  return result;
}

MMRESULT MidiOutput::Reset() {
  // The reset's own messages use no channel in the sense of UsedChannels: they put back defaults.
  for (const MidiBytes& message : ResetSequence(held_, used_)) {
    if (const MMRESULT result = DeliverUnlessStopped(message); result != MMSYSERR_NOERROR) {
      return result;
    }
  }
  held_.Clear();
  return MMSYSERR_NOERROR;
}

MMRESULT MidiOutput::DeliverUnlessStopped(const MidiBytes& message) {
  return Stopped() ? MIDIERR_NOTREADY : Deliver(message);
}

}  // namespace mm
