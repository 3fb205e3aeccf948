#pragma once

#include <memory>
#include <string>

#include "platform/mm/midi/midi_output.h"

namespace mm {

class MidiClient;

// An output that sends through a port of the MIDI system: to one destination, or from the
// virtual port.
class MidiPortOutput final : public MidiOutput {
 public:
  MidiPortOutput(std::unique_ptr<MidiClient> client, std::string destination);
  ~MidiPortOutput() override;

  bool Stopped() const override;

 protected:
  MMRESULT Deliver(const MidiBytes& message) override;

 private:
  std::unique_ptr<MidiClient> client_;
};

}  // namespace mm
