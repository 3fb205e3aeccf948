#pragma once

#include <memory>
#include <string>

#include "devices/mm_system.h"
#include "platform/mm/midi/midi_held_notes.h"
#include "platform/mm/midi/midi_short_message.h"

namespace mm {

class MidiJackWatch;
class MidiSink;

// One open MIDI output: a client of the MIDI system sending to one destination or from the
// virtual port, or the built-in synth; and the notes it has left sounding.
class MidiOutput {
 public:
  // destination is the listed name of the port sent to (or of the synth), empty for the virtual
  // port; watch is null where the output does not run on JACK, which can go away under it.
  MidiOutput(std::unique_ptr<MidiSink> port, std::shared_ptr<const MidiJackWatch> watch,
             std::string destination);
  ~MidiOutput();
  MidiOutput(const MidiOutput&) = delete;
  MidiOutput& operator=(const MidiOutput&) = delete;

  const std::string& Destination() const { return destination_; }
  // Whether the JACK server the output ran on has gone; it only fails from then on.
  bool ServerGone() const;

  MMRESULT Send(const MidiBytes& message);
  // Ends every sound on the receiver (see ResetSequence) and forgets the held notes.
  MMRESULT Reset();
  // Whether the output still works; the output is to be destroyed after this either way.
  MMRESULT Close() const;

 private:
  std::unique_ptr<MidiSink> port_;
  std::shared_ptr<const MidiJackWatch> watch_;
  std::string destination_;
  HeldNotes held_;
};

}  // namespace mm
