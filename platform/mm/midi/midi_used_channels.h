#pragma once

#include <bitset>
#include <cstdint>

#include "platform/mm/midi/midi_short_message.h"

namespace mm {

// The channels an output has been sent any channel message on since it was opened: those whose
// controllers and pitch bend it may have moved, so a reset puts them back there and only there.
class UsedChannels {
 public:
  // Takes note of a message that was sent; system messages, which have no channel, are ignored.
  void Track(const MidiBytes& message);
  // channel counted from 0
  bool Used(std::uint8_t channel) const { return used_.test(channel & 0x0F); }

 private:
  std::bitset<16> used_;
};

}  // namespace mm
