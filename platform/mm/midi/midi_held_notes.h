#pragma once

#include <bitset>
#include <vector>

#include "platform/mm/midi/midi_short_message.h"

namespace mm {

// The notes an output has started and not yet released, by channel and key, so that a reset can
// end exactly those. A Note On with velocity 0 releases, as a Note Off does.
class HeldNotes {
 public:
  // Takes note of a message that was sent; messages other than Note On and Note Off are ignored.
  void Track(const MidiBytes& message);
  void Clear() { held_.reset(); }
  // For tests only.
  bool Empty() const { return held_.none(); }

  // A Note Off (velocity 0) for every held note, channel by channel, keys ascending.
  std::vector<MidiBytes> NoteOffs() const;

 private:
  static constexpr int kKeys = 128;
  static constexpr int kChannels = 16;
  static std::size_t Index(std::uint8_t status, std::uint8_t key);

  std::bitset<kKeys * kChannels> held_;
};

}  // namespace mm
