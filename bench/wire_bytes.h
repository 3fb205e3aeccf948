#pragma once

#include <cstdint>
#include <vector>

// The bytes a packed short message goes out as, to compare with what a JACK peer received;
// empty for a message the output refuses.
std::vector<std::uint8_t> WireBytes(std::uint32_t message);
