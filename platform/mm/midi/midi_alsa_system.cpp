#include "platform/mm/midi/midi_alsa_system.h"

#include <unistd.h>

#include "platform/mm/midi/midi_client.h"
#include "platform/mm/midi/midi_port_names.h"

namespace mm {

namespace {

constexpr const char* kSequencerDevice = "/dev/snd/seq";

}  // namespace

std::shared_ptr<AlsaMidiSystem> AlsaMidiSystem::Connect() {
  // Without the sequencer device no ALSA client can open, and trying makes ALSA and RtMidi
  // print their failure on the terminal at every start.
  if (::access(kSequencerDevice, R_OK | W_OK) != 0) {
    return nullptr;
  }
  auto system = std::make_shared<AlsaMidiSystem>();
  if (MidiClient::Create(system, kVelvixClientName) == nullptr) {
    return nullptr;
  }
  return system;
}

}  // namespace mm
