#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A short message as its three bytes in sending order, "B0 01 7F", the way MIDI docs write them.
inline std::string MessageBytes(std::uint32_t message) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X", message & 0xFF, (message >> 8) & 0xFF,
                (message >> 16) & 0xFF);
  return text;
}

// Messages as their bytes, in order: what a test saw sent.
inline std::vector<std::string> MessagesBytes(const std::vector<std::uint32_t>& messages) {
  std::vector<std::string> bytes;
  for (const std::uint32_t message : messages) {
    bytes.push_back(MessageBytes(message));
  }
  return bytes;
}
