#pragma once

#include <string>
#include <utility>

#include "devices/mm_system.h"
#include "platform/mm/midi/midi_held_notes.h"
#include "platform/mm/midi/midi_short_message.h"
#include "platform/mm/midi/midi_used_channels.h"

namespace mm {

// One open MIDI output device, whatever receives its messages: a port of the MIDI system
// (MidiPortOutput) or a sound source of another kind. Every kind shares the bookkeeping here, so
// a reset ends exactly what the output left sounding and set, in the same order for all (see
// ResetSequence); a kind only delivers bytes and says whether it has stopped.
class MidiOutput {
 public:
  // destination is the device list's name of what the output sends to, empty for the virtual
  // port; the driver opens no destination twice.
  explicit MidiOutput(std::string destination) : destination_(std::move(destination)) {}
  virtual ~MidiOutput() = default;
  MidiOutput(const MidiOutput&) = delete;
  MidiOutput& operator=(const MidiOutput&) = delete;

  const std::string& Destination() const { return destination_; }

  // Whether the output can only fail from now on (the JACK server under it has gone). Every call
  // below then gives MIDIERR_NOTREADY at once and delivers nothing.
  virtual bool Stopped() const = 0;

  MMRESULT Send(const MidiBytes& message);
  // Ends every sound on the receiver and puts back what the output changed (see ResetSequence);
  // the notes count as released afterwards.
  MMRESULT Reset();
  // Whether the output still works; it is to be destroyed after this either way.
  MMRESULT Close() const { return Stopped() ? MIDIERR_NOTREADY : MMSYSERR_NOERROR; }

 protected:
  // Hands one message to the receiver; never called once Stopped().
  virtual MMRESULT Deliver(const MidiBytes& message) = 0;

 private:
  MMRESULT DeliverUnlessStopped(const MidiBytes& message);

  std::string destination_;
  HeldNotes held_;
  UsedChannels used_;
};

}  // namespace mm
