#include "platform/mm/midi/midi_short_message.h"

namespace mm {

namespace {

std::size_t SystemMessageLength(std::uint8_t status) {
  switch (status) {
    case 0xF1:  // MIDI Time Code quarter frame
    case 0xF3:  // Song Select
      return 2;
    case 0xF2:  // Song Position Pointer
      return 3;
    case 0xF6:  // Tune Request
    case 0xF8:  // Timing Clock
    case 0xFA:  // Start
    case 0xFB:  // Continue
    case 0xFC:  // Stop
    case 0xFE:  // Active Sensing
    case 0xFF:  // System Reset
      return 1;
    default:  // F0 and F7 frame SysEx; F4, F5, F9 and FD are undefined
      return 0;
  }
}

}  // namespace

std::size_t ShortMessageLength(std::uint8_t status) {
  if (status < 0x80) {
    return 0;
  }
  if (status >= 0xF0) {
    return SystemMessageLength(status);
  }
  const std::uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

std::optional<MidiBytes> ShortMessageBytes(std::uint32_t message) {
  MidiBytes bytes;
  bytes.data = {static_cast<std::uint8_t>(message & 0xFF),
                static_cast<std::uint8_t>((message >> 8) & 0x7F),
                static_cast<std::uint8_t>((message >> 16) & 0x7F)};
  bytes.size = ShortMessageLength(bytes.Status());
  if (bytes.size == 0) {
    return std::nullopt;
  }
  for (std::size_t i = bytes.size; i < bytes.data.size(); ++i) {
    bytes.data[i] = 0;
  }
  return bytes;
}

MidiBytes ChannelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
  return MidiBytes{{status, data1, data2}, 3};
}

}  // namespace mm
