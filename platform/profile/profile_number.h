#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace profile {

// A profile value read as a number modulo 65536: an optional minus sign and decimal digits, or
// 0x (or 0X) and hexadecimal digits of either case, so that "-25536" and "40000" read the same.
// Digit strings of any length are reduced as they are read. nullopt for every other text, the
// empty one included.
std::optional<std::uint16_t> ParseProfileNumber(std::string_view value);

// What GetProfileInt gives for a profile whose whole text is text: the key's number, or
// defaultValue as a 16-bit value when the section, the key or a number is missing.
std::uint16_t ProfileIntFromText(std::string_view text, std::string_view section,
                                 std::string_view key, int defaultValue);

}  // namespace profile
