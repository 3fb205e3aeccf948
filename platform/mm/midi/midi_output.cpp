/*
 * Passes messages to a sink and remembers what the accepted ones left behind: held notes and used
 * channels. Send and Reset share one path, which refuses a stopped sink before sending, and a
 * reset is built from that memory.
 */
#include "platform/mm/midi/midi_output.h"

#include "platform/mm/midi/midi_reset_sequence.h"
#include "platform/mm/midi/midi_sink.h"

namespace mm {

MidiOutput::MidiOutput(std::unique_ptr<MidiSink> sink, std::string destination)
    : sink_(std::move(sink)), destination_(std::move(destination)) {}

// Defined here because unique_ptr needs the complete MidiSink to delete it.
MidiOutput::~MidiOutput() = default;

bool MidiOutput::Stopped() const {
  return sink_->Stopped();
}

MMRESULT MidiOutput::Send(const MidiBytes& message) {
  const MMRESULT result = SendUntracked(message);
  if (result == MMSYSERR_NOERROR) {
    held_.Track(message);
    used_.Track(message);
  }
  return result;
}

MMRESULT MidiOutput::Reset() {
  // The reset's own messages use no channel in the sense of UsedChannels: they put back defaults.
  for (const MidiBytes& message : ResetSequence(held_, used_)) {
    // Returning early leaves the held notes recorded, so the next Reset sends their Note Offs
    // again.
    if (const MMRESULT result = SendUntracked(message); result != MMSYSERR_NOERROR) {
      return result;
    }
  }
  held_.Clear();
  return MMSYSERR_NOERROR;
}

MMRESULT MidiOutput::Close() const {
  return Stopped() ? MIDIERR_NOTREADY : MMSYSERR_NOERROR;
}

MMRESULT MidiOutput::SendUntracked(const MidiBytes& message) {
  if (Stopped()) {
    return MIDIERR_NOTREADY;
  }
  return sink_->Send(message) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

}  // namespace mm
