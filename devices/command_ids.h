#pragma once

#include <cstdint>

// Menu commands of the output choice and the capture. An Out item's id is CommandOutNone + its
// index: 0 None, 1 the mapper, 2 + k device k.
inline constexpr std::uint16_t CommandOutNone = 201;
inline constexpr std::uint16_t CommandStart = 300;
inline constexpr std::uint16_t CommandStop = 400;

// Out items stay below CommandStart: None, the mapper and at most this many devices.
inline constexpr std::uint16_t MaxListedDevices = CommandStart - CommandOutNone - 2;
