#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/mm/midi/midi_short_message.h"

// MIDI bytes as MIDI docs write them, "90 3C 64", so that a table row and a failure read alike.
inline std::string WireText(const std::uint8_t* bytes, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += byte;
  }
  return text;
}

inline std::string WireText(const std::vector<std::uint8_t>& bytes) {
  return WireText(bytes.data(), bytes.size());
}

inline std::string WireText(const mm::MidiBytes& message) {
  return WireText(message.data.data(), message.size);
}

// A list of messages, one after another: "80 3C 00, B0 40 00".
template <typename Message>
std::string WireText(const std::vector<Message>& messages) {
  std::string text;
  for (const Message& message : messages) {
    if (!text.empty()) {
      text += ", ";
    }
    text += WireText(message);
  }
  return text;
}
