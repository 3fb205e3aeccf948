#pragma once

#include <memory>
#include <string>

#include "platform/mm/midi/midi_held_notes.h"
#include "platform/mm/midi/midi_short_message.h"
#include "platform/mm/midi/midi_used_channels.h"
#include "platform/mm/midi_out_system.h"

namespace mm {

class MidiSink;

// One open MIDI output device, whatever its sink: a port of the MIDI system or a sound source of
// another kind. Every kind shares what the output keeps here, so a reset ends exactly what the
// output left sounding and set, in the same order for all (see ResetSequence).
class MidiOutput {
 public:
  // destination is the device list's name of what the output sends to, empty for the virtual
  // port; the driver opens no destination twice.
  MidiOutput(std::unique_ptr<MidiSink> sink, std::string destination);
  ~MidiOutput();
  MidiOutput(const MidiOutput&) = delete;
  MidiOutput& operator=(const MidiOutput&) = delete;

  const std::string& Destination() const { return destination_; }
  // Whether the output can only fail from now on (see MidiSink); every call below then gives
  // MIDIERR_NOTREADY at once and sends nothing.
  bool Stopped() const;

  MMRESULT Send(const MidiBytes& message);
  // Ends every sound on the receiver and puts back what the output changed (see ResetSequence);
  // the notes count as released afterwards.
  MMRESULT Reset();
  // Whether the output still works; it is to be destroyed after this either way.
  MMRESULT Close() const;

 private:
  MMRESULT SendUntracked(const MidiBytes& message);

  std::unique_ptr<MidiSink> sink_;
  std::string destination_;
  HeldNotes held_;
  UsedChannels used_;
};

}  // namespace mm
