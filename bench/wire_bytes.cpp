/*
 * Copies only the first size bytes of the encoder's buffer, leaving out any beyond them.
 */
#include "bench/wire_bytes.h"

#include "platform/mm/midi/midi_short_message.h"

std::vector<std::uint8_t> WireBytes(std::uint32_t message) {
  const auto bytes = mm::ShortMessageBytes(message);
  if (!bytes) {
    return {};
  }
  return {bytes->data.begin(), bytes->data.begin() + bytes->size};
}
