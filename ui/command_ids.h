#pragma once

#include <cstdint>

#include "devices/command_ids.h"

// Commands of the "&Sett." menu.
inline constexpr std::uint16_t CommandResolution = 501;
inline constexpr std::uint16_t CommandXAxis = 510;
inline constexpr std::uint16_t CommandYAxis = 511;
inline constexpr std::uint16_t CommandButtonA = 520;
inline constexpr std::uint16_t CommandButtonB = 521;
inline constexpr std::uint16_t CommandJoystickPanel = 599;
inline constexpr std::uint16_t CommandMoreControls = 530;  // the extra controls, last in the menu
