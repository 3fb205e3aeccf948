#pragma once

#include <memory>

#include "platform/mm/midi/midi_system.h"

namespace mm {

// The ALSA sequencer: part of the kernel, so it never stops under a client, and RtMidi's ALSA
// backend sends at once, so nothing waits on it.
class AlsaMidiSystem final : public MidiSystem {
 public:
  // The sequencer when a client of it opens now, else null.
  static std::shared_ptr<AlsaMidiSystem> Connect();

  MidiApi Api() const override { return MidiApi::Alsa; }
  bool Stopped() const override { return false; }
  void Settle() const override {}
};

}  // namespace mm
