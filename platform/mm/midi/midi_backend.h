#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devices/mm_system.h"
#include "platform/mm/midi/midi_api_choice.h"

namespace mm {

class MidiJackWatch;
class MidiOutput;
class MidiRtOut;

// The MIDI system the outputs run on, as the driver chose it: the ALSA sequencer or a running
// JACK server.
class MidiBackend {
 public:
  // The first system the choice allows that can be reached now, ALSA before JACK; null when
  // there is none. A JACK server is only ever connected to, never started.
  static std::unique_ptr<MidiBackend> Connect(MidiApiChoice choice);
  ~MidiBackend();
  MidiBackend(const MidiBackend&) = delete;
  MidiBackend& operator=(const MidiBackend&) = delete;

  // False once the JACK server has gone; another may have started since, so the driver connects
  // anew.
  bool Reachable() const;

  // The names of the destinations other programs offer, Velvix's own ports left out.
  std::vector<std::string> Destinations();

  // An output to the destination of that name, wherever it is listed now.
  MMRESULT OpenDestination(const std::string& destination, std::unique_ptr<MidiOutput>& output);
  // An output from Velvix's virtual port, which synths and DAWs connect to themselves.
  MMRESULT OpenVirtualPort(std::unique_ptr<MidiOutput>& output);

 private:
  MidiBackend(MidiApi api, std::shared_ptr<MidiJackWatch> watch);
  static std::unique_ptr<MidiBackend> ConnectAlsa();
  static std::unique_ptr<MidiBackend> ConnectJack();
  std::unique_ptr<MidiRtOut> NewClient() const;

  MidiApi api_;
  std::shared_ptr<MidiJackWatch> watch_;  // JACK only
};

}  // namespace mm
