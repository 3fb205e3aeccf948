#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mm/midi/midi_api_choice.h"
#include "platform/mm/midi/midi_short_message.h"
#include "platform/mm/midi/midi_sink.h"

class RtMidiOut;

namespace mm {

class MidiJackWatch;

// One RtMidiOut (one client of the MIDI system) with RtMidi's quirks kept inside: its errors are
// caught by an error callback and kept instead of printed or thrown, and its ports are addressed
// by name, since RtMidi's port numbers shift whenever a port comes or goes.
//
// On JACK, RtMidi's process callback reads the port and the ring buffer its sends fill, with
// nothing to keep it from its close: the close takes the port away while a callback that
// started just before still runs, and RtMidi then frees the ring buffer under that callback.
// So this class lets the server settle (MidiJackWatch::Settle) after a connect, before the
// close, and again between the close and RtMidi's teardown.
class MidiRtOut final : public MidiSink {
 public:
  // A client of the given system named clientName, or null when the system cannot be reached
  // (RtMidi throws then, or prints and goes on without a connection). watch is the JACK
  // server's, null on ALSA.
  static std::unique_ptr<MidiRtOut> Create(MidiApi api, const std::string& clientName,
                                           std::shared_ptr<const MidiJackWatch> watch);
  ~MidiRtOut() override;
  MidiRtOut(const MidiRtOut&) = delete;
  MidiRtOut& operator=(const MidiRtOut&) = delete;

  // The names of the ports this client can send to, in the system's order.
  std::vector<std::string> PortNames();

  enum class OpenResult { Opened, NotFound, Failed };
  // Sends from a new port named portName to the listed port named destination.
  OpenResult OpenPortTo(const std::string& destination, const std::string& portName);
  // Offers a new port named portName for others to connect to.
  bool OpenVirtualPort(const std::string& portName);

  bool Send(const MidiBytes& message) override;

 private:
  MidiRtOut(std::unique_ptr<RtMidiOut> out, std::shared_ptr<const MidiJackWatch> watch);
  // Runs an RtMidi call and tells whether it went without an error.
  template <typename Call>
  bool Succeeds(Call&& call);
  void Settle() const;

  std::unique_ptr<RtMidiOut> out_;
  std::shared_ptr<const MidiJackWatch> watch_;
  bool hasPort_ = false;
  bool failed_ = false;
};

}  // namespace mm
