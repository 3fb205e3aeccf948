#pragma once

#include <string>

#include "core/mapping.h"

// A mapping in one line, as the list of extra controls shows it: "None", "Controller 7 on
// channel 2", "Note 60 on channel 10", "Pitch Bend on channel 1", and for a reversed axis
// ", reversed" after it. The channel is counted from 1; an event of no kind shows in hex.
std::string MappingSummary(const MoveMsg& mapping);
std::string MappingSummary(const ButtonMsg& mapping);

// The kind alone, with the number of the kinds that carry one: "None", "Controller 7", "Pitch
// Bend", "Event 0x80".
std::string KindSummary(std::uint8_t event, std::uint8_t data1);
