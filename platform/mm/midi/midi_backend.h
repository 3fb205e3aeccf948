#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/mm/midi/midi_api_choice.h"
#include "platform/mm/midi_out_system.h"

namespace mm {

class MidiClient;
class MidiOutput;
class MidiSystem;

// The MIDI system the outputs run on, as the driver chose it: the ALSA sequencer or a running
// JACK server (see MidiSystem), and the outputs made on it.
class MidiBackend {
 public:
  // The first system the choice allows that can be reached now, ALSA before JACK; null when
  // there is none. A JACK server is only ever connected to, never started.
  static std::unique_ptr<MidiBackend> Connect(MidiApiChoice choice);
  ~MidiBackend();
  MidiBackend(const MidiBackend&) = delete;
  MidiBackend& operator=(const MidiBackend&) = delete;

  // False once the system has stopped (a JACK server that has gone); another may have started
  // since, so the driver connects anew.
  bool Reachable() const;

  // The names of the destinations other programs offer, Velvix's own ports left out.
  std::vector<std::string> Destinations();

  // An output to the destination of that name, wherever it is listed now.
  MMRESULT OpenDestination(const std::string& destination, std::unique_ptr<MidiOutput>& output);
  // An output from Velvix's virtual port, which synths and DAWs connect to themselves.
  MMRESULT OpenVirtualPort(std::unique_ptr<MidiOutput>& output);

 private:
  explicit MidiBackend(std::shared_ptr<const MidiSystem> system);
  std::unique_ptr<MidiClient> NewClient() const;

  std::shared_ptr<const MidiSystem> system_;
};

}  // namespace mm
