#pragma once

#include "platform/mm/midi/midi_short_message.h"

namespace mm {

// Where an open output's messages go: a port of the MIDI system, or the built-in synth.
class MidiSink {
 public:
  virtual ~MidiSink() = default;

  // Whether the message went out.
  virtual bool Send(const MidiBytes& message) = 0;
};

}  // namespace mm
