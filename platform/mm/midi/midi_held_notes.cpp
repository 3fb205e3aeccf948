/*
 * Keeps one bit per channel and key, changed by the messages sent and read back as the Note Offs
 * still owed.
 */
#include "platform/mm/midi/midi_held_notes.h"

namespace mm {

std::size_t HeldNotes::Index(std::uint8_t status, std::uint8_t key) {
  // Status 0x93 with key 60 gives 3 * 128 + 60 = 444; the masks keep the index below 2048 whatever
  // the bytes hold.
  return static_cast<std::size_t>(status & 0x0F) * kKeys + (key & 0x7F);
}

void HeldNotes::Track(const MidiBytes& message) {
  if (message.size != 3) {
    return;
  }
  const std::uint8_t kind = message.Status() & 0xF0;
  const std::size_t index = Index(message.Status(), message.data[1]);
  if (kind == 0x90) {
    held_.set(index, message.data[2] != 0);
  } else if (kind == 0x80) {
    held_.reset(index);
  }
}

std::vector<MidiBytes> HeldNotes::NoteOffs() const {
  std::vector<MidiBytes> offs;
  for (std::size_t index = 0; index < held_.size(); ++index) {
    if (!held_.test(index)) {
      continue;
    }
    const auto channel = static_cast<std::uint8_t>(index / kKeys);
    const auto key = static_cast<std::uint8_t>(index % kKeys);
    offs.push_back(ChannelMessage(0x80 | channel, key, 0));
  }
  return offs;
}

}  // namespace mm
