#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace mm {

// The bytes of one MIDI message as they go on the wire: status first, then its data bytes.
struct MidiBytes {
  std::array<std::uint8_t, 3> data{};
  std::size_t size = 0;

  std::uint8_t Status() const { return data[0]; }
  friend bool operator==(const MidiBytes&, const MidiBytes&) = default;
};

// How many bytes MIDI 1.0 gives a message with this status byte, status included; 0 for what
// is no complete short message: a data byte (running status is not kept), SysEx start and end,
// and the undefined system statuses F4, F5, F9 and FD.
std::size_t ShortMessageLength(std::uint8_t status);

// The wire bytes of a packed short message (status in bits 0-7, data bytes in bits 8-15 and
// 16-23), or nothing when its status is refused. Data bytes keep their low seven bits only, since
// a receiver takes a byte with the top bit set for a new status.
std::optional<MidiBytes> ShortMessageBytes(std::uint32_t message);

// A three-byte channel message (Note Off, Control Change and the like) from its parts.
MidiBytes ChannelMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

}  // namespace mm
