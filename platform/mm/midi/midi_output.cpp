#include "platform/mm/midi/midi_output.h"

#include "platform/mm/midi/midi_jack_watch.h"
#include "platform/mm/midi/midi_reset_sequence.h"
#include "platform/mm/midi/midi_sink.h"

namespace mm {

MidiOutput::MidiOutput(std::unique_ptr<MidiSink> port, std::shared_ptr<const MidiJackWatch> watch,
                       std::string destination)
    : port_(std::move(port)), watch_(std::move(watch)), destination_(std::move(destination)) {}

MidiOutput::~MidiOutput() = default;

bool MidiOutput::ServerGone() const {
  return watch_ != nullptr && watch_->ServerGone();
}

MMRESULT MidiOutput::Send(const MidiBytes& message) {
  // Once the JACK server is gone RtMidi must not be given anything more: nothing empties its
  // ring buffer then, and a send into a full one never returns.
  if (ServerGone()) {
    return MIDIERR_NOTREADY;
  }
  if (!port_->Send(message)) {
    return MMSYSERR_ERROR;
  }
  held_.Track(message);
  return MMSYSERR_NOERROR;
}

MMRESULT MidiOutput::Reset() {
  for (const MidiBytes& message : ResetSequence(held_)) {
    if (const MMRESULT result = Send(message); result != MMSYSERR_NOERROR) {
      return result;
    }
  }
  held_.Clear();
  return MMSYSERR_NOERROR;
}

MMRESULT MidiOutput::Close() const {
  return ServerGone() ? MIDIERR_NOTREADY : MMSYSERR_NOERROR;
}

}  // namespace mm
