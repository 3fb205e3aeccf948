/*
 * Works out the number of a profile value by its own route and compares it with what
 * ParseProfileNumber gives. The text is first checked as it stands; when that agrees, its first
 * two bytes become a 16-bit value that is printed in three forms and parsed back. Digits are
 * validated before they are converted, so a malformed text ends as nothing rather than as a partly
 * read number.
 */
#include "fuzz/profile_number_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/profile/profile_number.h"

namespace fuzz {
namespace {

// 10^16 and 16^4 are multiples of 65536, so higher digits add nothing modulo 65536.
constexpr std::size_t kDecimalDigitsThatCount = 16;
constexpr std::size_t kHexDigitsThatCount = 4;

bool AreDigits(std::string_view text, int base) {
  const auto isDigit = [base](char c) {
    const bool decimal = c >= '0' && c <= '9';
    const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return decimal || (base == 16 && hex);
  };
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// The digits must have passed AreDigits. At most 16 decimal digits reach strtoull, well within 64
// bits, so it can't saturate however long the text is. For example, 70000 gives 4464.
std::uint16_t LowBitsOf(std::string_view digits, std::size_t digitsThatCount, int base) {
  const std::string last(digits.substr(digits.size() - std::min(digits.size(), digitsThatCount)));
  return static_cast<std::uint16_t>(std::strtoull(last.c_str(), nullptr, base) % 65536);
}

std::optional<std::uint16_t> ExpectedNumber(std::string_view text) {
  // "0x" alone leaves no digits and so is nothing; "-0x10" takes the decimal path and fails there
  // at the x.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::string_view digits = text.substr(2);
    return AreDigits(digits, 16) ? std::optional(LowBitsOf(digits, kHexDigitsThatCount, 16))
                                 : std::nullopt;
  }
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (!AreDigits(digits, 10)) {
    return std::nullopt;
  }
  const std::uint16_t magnitude = LowBitsOf(digits, kDecimalDigitsThatCount, 10);
  // -1 gives 65535; for -0 the difference is 65536, which the cast brings back to 0.
  return negative ? static_cast<std::uint16_t>(65536 - magnitude) : magnitude;
}

Finding CheckWrittenForms(std::uint16_t value) {
  char texts[3][16];
  std::snprintf(texts[0], sizeof texts[0], "%d",
                static_cast<int>(static_cast<std::int16_t>(value)));
  std::snprintf(texts[1], sizeof texts[1], "%u", static_cast<unsigned>(value));
  std::snprintf(texts[2], sizeof texts[2], "0x%x", static_cast<unsigned>(value));
  for (const char* text : texts) {
    if (profile::ParseProfileNumber(text) != value) {
      return "ParseProfileNumber(" + Quoted(text) + ") is not " + std::to_string(value);
    }
  }
  return std::nullopt;
}

}  // namespace

Finding CheckProfileNumber(std::string_view text) {
  const auto expected = ExpectedNumber(text);
  if (profile::ParseProfileNumber(text) != expected) {
    return "ParseProfileNumber(" + Quoted(text) + ") is not " +
           (expected ? std::to_string(*expected) : "nothing");
  }
  if (text.size() >= 2) {
    std::uint16_t value;
    // Copied because the text may start at an odd address. Byte order doesn't matter, as any
    // 16-bit value will do.
    std::memcpy(&value, text.data(), sizeof value);
    return CheckWrittenForms(value);
  }
  return std::nullopt;
}

}  // namespace fuzz
