#pragma once

#include <string>

#include "core/axis_shape.h"
#include "core/mapping.h"

// Whether a kind's messages carry a number (Note, Key Pressure, Controller), so that the halves of
// a split send on two numbers.
bool KindCarriesNumber(std::uint8_t event);

// An axis's mapping and shape in one line, as the list of "Curves and Ranges" shows it: the kind
// (KindSummary), ", 14-bit" for a Controller that sends pairs, the range from Low to High (the
// kind's own ends where they are unset), then what is not at its default: the dead zone, the
// edges, the curve with its sign, the mode, ", reversed". "Controller 11, 20–100, dead zone 2000,
// curve +30, from the centre"; "Pitch Bend, 0–16383, split". The values are shown as the profile
// holds them, also beyond their ranges.
std::string ShapeSummary(const MoveMsg& mapping, const AxisShape& shape);
