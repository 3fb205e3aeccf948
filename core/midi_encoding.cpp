#include "core/midi_encoding.h"

#include <cstdio>

namespace {

// Both encoders lay out the data bytes by the mapping's Event, not by the status byte, and
// limit every data byte to 7 bits. The status byte is Event OR the channel's low four bits: a
// Channel above 15 (from a settings file) would otherwise turn a channel message into a system
// message, FF (System Reset) for channel 0 written as 0.
std::uint32_t Encode(std::uint8_t event, std::uint8_t channel, std::uint8_t data1,
                     std::uint16_t value7, std::uint16_t value14) {
  const auto status = static_cast<std::uint8_t>(event | (channel & kChannelMask));
  if (event < 0xC0) {
    return PackShortMsg(status, data1 & 0x7F, value7 & 0x7F);
  }
  if (event < 0xE0) {
    return PackShortMsg(status, value7 & 0x7F, 0);
  }
  return PackShortMsg(status, value14 & 0x7F, (value14 >> 7) & 0x7F);
}

}  // namespace

std::uint32_t PackShortMsg(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
  return static_cast<std::uint32_t>(status) | static_cast<std::uint32_t>(data1) << 8 |
         static_cast<std::uint32_t>(data2) << 16;
}

std::uint32_t MakeMoveMsg(std::uint16_t position, const MoveMsg& mapping) {
  const auto p = static_cast<std::uint16_t>(mapping.Reverse != 0 ? ~position : position);
  // 128 steps of 512 positions, or 16384 steps of 4 for Pitch Bend.
  return Encode(mapping.Event, mapping.Channel, mapping.Data1, p >> 9, p >> 2);
}

std::uint32_t MakeButtonMsg(bool released, const ButtonMsg& mapping) {
  const auto pattern = static_cast<std::uint16_t>(released ? mapping.Up : mapping.Down);
  return Encode(mapping.Event, mapping.Channel, mapping.Data1, pattern, pattern);
}

std::string ShowValue(std::uint32_t message) {
  const unsigned kind = message & 0xF0;
  const unsigned data1 = (message >> 8) & 0xFF;
  const unsigned data2 = (message >> 16) & 0xFF;
  std::int16_t number;
  if (kind < 0xC0) {
    number = static_cast<std::int16_t>(data2);
  } else if (kind < 0xE0) {
    number = static_cast<std::int16_t>(data1);
  } else {
    // Pitch Bend around its centre: -8192 to 8191 (data bytes above 127 reach 24703 at most).
    number =
        static_cast<std::int16_t>((static_cast<int>(data2) - 64) * 128 + static_cast<int>(data1));
  }
  char text[8];
  std::snprintf(text, sizeof text, "%3d", number);
  return text;
}
