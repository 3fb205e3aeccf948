#include "platform/mm/midi/midi_reset_sequence.h"

namespace mm {

namespace {

constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kSustainPedal = 64;
constexpr std::uint8_t kAllNotesOff = 123;

}  // namespace

std::vector<MidiBytes> ResetSequence(const HeldNotes& held) {
  std::vector<MidiBytes> sequence = held.NoteOffs();
  for (std::uint8_t channel = 0; channel < 16; ++channel) {
    sequence.push_back(ChannelMessage(kControlChange | channel, kSustainPedal, 0));
    sequence.push_back(ChannelMessage(kControlChange | channel, kAllNotesOff, 0));
  }
  return sequence;
}

}  // namespace mm
