/*
 * Checks the reading of decimal numbers and the range check of a number field against independent
 * calculations. The input serves first as typed text, whose expected number ExpectedNumber works
 * out by itself, and then its first four bytes serve as a number to print and read back. Last, the
 * same text and number are put to every range in kRanges.
 */
#include "fuzz/number_field_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "ui/range_check.h"

namespace fuzz {
namespace {

struct Range {
  std::int32_t lowest;
  std::int32_t highest;
};

// The dialogs' channel, data, button value, threshold and a period range; all of 32 bits; none.
constexpr Range kRanges[] = {
    {1, 16},
    {0, 127},
    {-8192, 8191},
    {0, 65535},
    {10, 1000},
    {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {20, 10},
};

// 10^32 is a multiple of 2^32, so higher digits add nothing in 32 bits; the last 32 are taken
// as two halves of 16, each of which fits in 64 bits.
constexpr std::size_t kHalfDigits = 16;

std::uint64_t ValueOf(std::string_view digits) {
  return std::strtoull(std::string(digits).c_str(), nullptr, 10);
}

std::optional<std::int32_t> ExpectedNumber(std::string_view text) {
  const bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
  std::string_view digits = text.substr(hasSign ? 1 : 0);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // A lone sign leaves no digits and counts as no number, just like empty text.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
    return std::nullopt;
  }
  digits.remove_prefix(digits.size() - std::min(digits.size(), 2 * kHalfDigits));
  // Twenty digits split into 4 and 16; with 16 or fewer the high half is empty and reads as 0.
  const std::size_t split = digits.size() - std::min(digits.size(), kHalfDigits);
  const std::uint64_t high = ValueOf(digits.substr(0, split)) & 0xFFFFFFFFu;
  const std::uint64_t low = ValueOf(digits.substr(split)) & 0xFFFFFFFFu;
  const std::uint64_t tenToTheHalf = 10'000'000'000'000'000u & 0xFFFFFFFFu;
  // Each factor is below 2^32, so the product and the sum fit in 64 bits before the cast keeps the
  // low 32. "4294967297" comes out as 1.
  const auto magnitude = static_cast<std::uint32_t>(high * tenToTheHalf + low);
  // Negating without a sign wraps cleanly, so "-2147483648" reaches the lowest number without
  // signed overflow.
  return static_cast<std::int32_t>(text[0] == '-' ? 0u - magnitude : magnitude);
}

Finding CheckReadsBack(std::int32_t number) {
  char texts[3][24];
  std::snprintf(texts[0], sizeof texts[0], "%d", static_cast<int>(number));
  std::snprintf(texts[1], sizeof texts[1], "%+d", static_cast<int>(number));
  // Leading zeros must not change the number: 7 is also tried as "000000000007".
  std::snprintf(texts[2], sizeof texts[2], "%012d", static_cast<int>(number));
  for (const char* text : texts) {
    if (ReadDecimal(text) != number) {
      return "ReadDecimal(" + Quoted(text) + ") is not " + std::to_string(number);
    }
  }
  return std::nullopt;
}

std::string RangeText(const Range& range) {
  return "RangeCheck(" + std::to_string(range.lowest) + ", " + std::to_string(range.highest) + ")";
}

Finding CheckRange(const Range& range, const std::string& text,
                   std::optional<std::int32_t> number) {
  RangeCheck check(range.lowest, range.highest);
  const bool valid = check.IsValid(text);
  const bool input = check.IsValidInput(text);
  const bool inRange = number && *number >= range.lowest && *number <= range.highest;
  if (valid && !input) {
    return RangeText(range) + " validates " + Quoted(text) + " but filters it out";
  }
  // Valid means typable and in range. Text without a number is never in range, and neither is any
  // number for the range from 20 to 10.
  if (valid != (input && inRange)) {
    return RangeText(range) + (valid ? " validates " : " does not validate ") + Quoted(text);
  }
  const auto mayBeTyped = [&range](char c) {
    return (c >= '0' && c <= '9') || c == '+' || (c == '-' && range.lowest < 0);
  };
  // The filter looks at single characters, not at the whole: empty text and "+" pass it although
  // they are no numbers. A minus passes only where the range goes below zero.
  if (input != std::all_of(text.begin(), text.end(), mayBeTyped)) {
    return RangeText(range) + (input ? " lets " : " filters out ") + Quoted(text);
  }
  return std::nullopt;
}

}  // namespace

Finding CheckNumberField(std::string_view input) {
  const std::string text(input);
  const std::optional<std::int32_t> number = ReadDecimal(text);
  if (number != ExpectedNumber(text)) {
    return "ReadDecimal(" + Quoted(text) + ") is not what its digits make in 32 bits";
  }
  if (number) {
    if (Finding finding = CheckReadsBack(*number)) {
      return finding;
    }
  }
  // Four raw bytes give any 32-bit number, including ones the input seldom spells out in digits.
  // memcpy avoids a misaligned read.
  if (text.size() >= sizeof(std::int32_t)) {
    std::int32_t any;
    std::memcpy(&any, text.data(), sizeof any);
    if (Finding finding = CheckReadsBack(any)) {
      return finding;
    }
  }
  for (const Range& range : kRanges) {
    if (Finding finding = CheckRange(range, text, number)) {
      return finding;
    }
  }
  return std::nullopt;
}

}  // namespace fuzz
