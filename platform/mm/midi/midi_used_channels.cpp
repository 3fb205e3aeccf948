/*
 * Marks the channel of each channel message: 0x93 sets bit 3, 0xF8 none.
 */
#include "platform/mm/midi/midi_used_channels.h"

namespace mm {

void UsedChannels::Track(const MidiBytes& message) {
  const std::uint8_t status = message.Status();
  if (message.size != 0 && status >= 0x80 && status < 0xF0) {
    used_.set(status & 0x0F);
  }
}

}  // namespace mm
