/*
 * Turns the text of a profile value into a 16-bit number: the value is looked up in the INI text,
 * a prefix chooses its base, and its digits are folded into a number modulo 65536. A missing value
 * and an unreadable one both travel as nullopt until ProfileIntFromText puts the default in their
 * place.
 */
#include "platform/profile/profile_number.h"

#include "platform/profile/ini_text.h"

namespace profile {
namespace {

// The value of one digit in base (10 or 16), or -1 when c is none.
int DigitValue(char c, unsigned base) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (base == 16 && c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (base == 16 && c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// The digits taken modulo 65536, or nullopt when there are none or one is not a digit.
std::optional<std::uint16_t> ParseDigits(std::string_view digits, unsigned base) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint32_t number = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) {
      return std::nullopt;
    }
    // Masking at each digit keeps the next product within 32 bits however long the text is, with
    // the same result as one reduction at the end: "65537" reaches 6553, then 65537, masked to 1.
    number = (number * base + static_cast<std::uint32_t>(digit)) & 0xFFFFu;
  }
  return static_cast<std::uint16_t>(number);
}

bool IsHexPrefix(std::string_view value) {
  return value.size() >= 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
}

}  // namespace

std::optional<std::uint16_t> ParseProfileNumber(std::string_view value) {
  if (IsHexPrefix(value)) {
    return ParseDigits(value.substr(2), 16);
  }
  const bool negative = !value.empty() && value.front() == '-';
  const auto magnitude = ParseDigits(value.substr(negative ? 1 : 0), 10);
  if (!magnitude || !negative) {
    return magnitude;
  }
  // "-25536" gives 65536 - 25536 = 40000; "-0" gives 65536, which the cast turns into 0.
  return static_cast<std::uint16_t>(0x10000u - *magnitude);
}

std::uint16_t ProfileIntFromText(std::string_view text, std::string_view section,
                                 std::string_view key, int defaultValue) {
  const auto value = FindIniValue(text, section, key);
  const auto number = value ? ParseProfileNumber(*value) : std::nullopt;
  return number.value_or(static_cast<std::uint16_t>(defaultValue));
}

}  // namespace profile
