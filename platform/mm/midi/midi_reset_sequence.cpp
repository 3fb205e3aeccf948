/*
 * Builds a reset as a list for the caller to send, from the held notes and then two passes over
 * the channels.
 */
#include "platform/mm/midi/midi_reset_sequence.h"

namespace mm {

namespace {

constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kPitchBend = 0xE0;
constexpr std::uint8_t kSustainPedal = 64;
constexpr std::uint8_t kResetAllControllers = 121;
constexpr std::uint8_t kAllNotesOff = 123;
constexpr std::uint8_t kChannels = 16;

}  // namespace

std::vector<MidiBytes> ResetSequence(const HeldNotes& held, const UsedChannels& used) {
  std::vector<MidiBytes> sequence = held.NoteOffs();
  // This pass covers all 16 channels, used or not. With 2 held notes and 1 used channel the list
  // has 2 + 32 + 2 = 36 messages.
  for (std::uint8_t channel = 0; channel < kChannels; ++channel) {
    sequence.push_back(ChannelMessage(kControlChange | channel, kSustainPedal, 0));
    sequence.push_back(ChannelMessage(kControlChange | channel, kAllNotesOff, 0));
  }
  for (std::uint8_t channel = 0; channel < kChannels; ++channel) {
    if (used.Used(channel)) {
      sequence.push_back(ChannelMessage(kControlChange | channel, kResetAllControllers, 0));
      // The low seven bits go first: 0x00 + 0x40 * 128 = 8192.
      sequence.push_back(ChannelMessage(kPitchBend | channel, 0x00, 0x40));  // 8192, the centre
    }
  }
  return sequence;
}

}  // namespace mm
