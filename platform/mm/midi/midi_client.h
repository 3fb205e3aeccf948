#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mm/midi/midi_short_message.h"
#include "platform/mm/midi/midi_sink.h"

class RtMidiOut;

namespace mm {

class MidiSystem;

// One client of the MIDI system, made through RtMidi (one RtMidiOut), with RtMidi's quirks kept
// inside: its errors are caught by an error callback and kept instead of printed or thrown, and
// its ports are addressed by name, since RtMidi's port numbers shift whenever a port comes or
// goes.
//
// The client lets the system settle (MidiSystem::Settle) after it opens a port, before RtMidi
// closes it, and again between the close and RtMidi's teardown: on JACK, RtMidi's close takes
// the port away while a process callback that started just before still runs, and RtMidi then
// frees the ring buffer under that callback.
class MidiClient final : public MidiSink {
 public:
  // A client of the system named clientName, or null when the system cannot be reached (RtMidi
  // throws then, or prints and goes on without a connection).
  static std::unique_ptr<MidiClient> Create(std::shared_ptr<const MidiSystem> system,
                                            const std::string& clientName);
  ~MidiClient() override;
  MidiClient(const MidiClient&) = delete;
  MidiClient& operator=(const MidiClient&) = delete;

  // The names of the ports this client can send to, in the system's order.
  std::vector<std::string> PortNames();

  enum class OpenResult { Opened, NotFound, Failed };
  // Sends from a new port named portName to the listed port named destination.
  OpenResult OpenPortTo(const std::string& destination, const std::string& portName);
  // Offers a new port named portName for others to connect to.
  bool OpenVirtualPort(const std::string& portName);

  // Whether the system under the client has stopped; RtMidi must be given nothing more then: on
  // a dead JACK server nothing empties its ring buffer, and a send into a full one never returns.
  bool Stopped() const override;
  bool Send(const MidiBytes& message) override;

 private:
  MidiClient(std::unique_ptr<RtMidiOut> out, std::shared_ptr<const MidiSystem> system);
  // Runs an RtMidi call and tells whether it went without an error.
  template <typename Call>
  bool Succeeds(Call&& call);

  std::shared_ptr<const MidiSystem> system_;  // outlives RtMidi's client, which waits on it
  std::unique_ptr<RtMidiOut> out_;
  bool hasPort_ = false;
  bool failed_ = false;
};

}  // namespace mm
