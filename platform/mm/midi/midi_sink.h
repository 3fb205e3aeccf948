#pragma once

#include "platform/mm/midi/midi_short_message.h"

namespace mm {

// Where an open output's messages go: a port of the MIDI system (MidiClient), or a sound source
// of another kind. MidiOutput does the rest for every kind: what a reset must undo, and the
// result codes.
class MidiSink {
 public:
  virtual ~MidiSink() = default;

  // Whether the sink can only fail from now on (the JACK server under it has gone). Send is
  // never called after that.
  virtual bool Stopped() const = 0;

  // Whether the message went out.
  virtual bool Send(const MidiBytes& message) = 0;
};

}  // namespace mm
