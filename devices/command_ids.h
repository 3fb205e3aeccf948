#pragma once

#include <cstdint>

// The main window's menu commands, in one place. An Out item's id is CommandOutNone + its
// index: 0 None, 1 the mapper, 2 + k device k.
inline constexpr std::uint16_t CommandOutNone = 201;
inline constexpr std::uint16_t CommandStart = 300;
inline constexpr std::uint16_t CommandStop = 400;

// Out items stay below CommandStart: None, the mapper and at most this many devices.
inline constexpr std::uint16_t MaxListedDevices = CommandStart - CommandOutNone - 2;

// Commands of the "&Sett." menu.
inline constexpr std::uint16_t CommandResolution = 501;
inline constexpr std::uint16_t CommandXAxis = 510;
inline constexpr std::uint16_t CommandYAxis = 511;
inline constexpr std::uint16_t CommandButtonA = 520;
inline constexpr std::uint16_t CommandButtonB = 521;
inline constexpr std::uint16_t CommandJoystickPanel = 599;
