#pragma once

#include "platform/mm/midi/midi_api_choice.h"

namespace mm {

// The MIDI system that Velvix's RtMidi clients run on, with what RtMidi leaves to its user about
// that system: whether it is still there, and how long a client must wait on it. Each system
// keeps its quirks in a class of its own (AlsaMidiSystem, JackMidiSystem), as RtMidi does with its
// backends, so the clients and outputs above ask the same two questions of either.
class MidiSystem {
 public:
  virtual ~MidiSystem() = default;

  virtual MidiApi Api() const = 0;

  // Whether the system has gone away under Velvix's clients. They only fail from then on, and
  // each must be closed before the driver connects to the system again.
  virtual bool Stopped() const = 0;

  // Returns once a port that a client has just opened carries messages, and once no callback of
  // RtMidi's that began before the call still runs; at once where the system needs no wait.
  virtual void Settle() const = 0;
};

}  // namespace mm
