#pragma once

#include <cstdint>

// The main window's menu commands, in one place. An Out item's id is kCommandOutNone + its
// index: 0 None, 1 the mapper, 2 + k device k.
inline constexpr std::uint16_t kCommandOutNone = 201;
inline constexpr std::uint16_t kCommandStart = 300;
inline constexpr std::uint16_t kCommandStop = 400;

// Out items stay below kCommandStart: None, the mapper and at most this many devices.
inline constexpr std::uint16_t kMaxListedDevices = kCommandStart - kCommandOutNone - 2;

// Commands of the "&Sett." menu.
inline constexpr std::uint16_t kCommandResolution = 501;
inline constexpr std::uint16_t kCommandXAxis = 510;
inline constexpr std::uint16_t kCommandYAxis = 511;
inline constexpr std::uint16_t kCommandButtonA = 520;
inline constexpr std::uint16_t kCommandButtonB = 521;
inline constexpr std::uint16_t kCommandJoystickPanel = 599;
inline constexpr std::uint16_t kCommandMoreControls = 530;  // the extra controls, last in the menu
