#include "platform/mm/midi/midi_port_output.h"

#include "platform/mm/midi/midi_client.h"
#include "platform/mm/midi/midi_system.h"

namespace mm {

MidiPortOutput::MidiPortOutput(std::unique_ptr<MidiClient> client, std::string destination)
    : MidiOutput(std::move(destination)), client_(std::move(client)) {}

MidiPortOutput::~MidiPortOutput() = default;

bool MidiPortOutput::Stopped() const {
  return client_->System().Stopped();
}

MMRESULT MidiPortOutput::Deliver(const MidiBytes& message) {
  // Never once the system has stopped (see MidiOutput): on a dead JACK server nothing empties
  // RtMidi's ring buffer, and a send into a full one never returns.
  return client_->Send(message) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

}  // namespace mm
