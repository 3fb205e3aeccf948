#pragma once

#include <cstdint>

#include "core/converter_state.h"
#include "devices/mm_system.h"

// The converter's handlers of joystick 1's events. Each returns the message result, 0.

// lParam: X position in the low 16 bits, Y in the high 16 bits.
std::int32_t OnJoyMove(ConverterState& state, MmSystem& mm, std::uint32_t lParam);

// wParam: JOY_BUTTON1CHG for button A, JOY_BUTTON2CHG for button B.
std::int32_t OnJoyButtonDown(ConverterState& state, MmSystem& mm, std::uint16_t wParam);
std::int32_t OnJoyButtonUp(ConverterState& state, MmSystem& mm, std::uint16_t wParam);
