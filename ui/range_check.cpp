/*
 * Checks that a number field holds a decimal within fixed limits. IsValidInput looks only at which
 * characters occur, while IsValid also has ReadDecimal parse the text and compares the result with
 * the limits.
 */
#include "ui/range_check.h"

#include <cstdio>

#include "platform/win/message_box.h"

RangeCheck::RangeCheck(std::int32_t lowest, std::int32_t highest)
    : lowest_(lowest), highest_(highest) {}

bool RangeCheck::IsValidInput(const std::string& text) {
  for (const char c : text) {
    // Unfinished text passes here, such as an empty field or a lone "+"; IsValid refuses both,
    // since ReadDecimal finds no digits.
    const bool allowed = (c >= '0' && c <= '9') || c == '+' || (c == '-' && lowest_ < 0);
    if (!allowed) {
      return false;
    }
  }
  return true;
}

bool RangeCheck::IsValid(const std::string& text) {
  if (!IsValidInput(text)) {
    return false;
  }
  const std::optional<std::int32_t> number = ReadDecimal(text);
  return number && *number >= lowest_ && *number <= highest_;
}

void RangeCheck::Error() {
  char text[64];
  // The longest limits take 53 characters, so 64 are enough.
  std::snprintf(text, sizeof text, "Value is not in the range %ld to %ld.",
                static_cast<long>(lowest_), static_cast<long>(highest_));
  win::MessageBox(0, text, "Validator", win::MB_ICONEXCLAMATION | win::MB_OK);
}

std::optional<std::int32_t> ReadDecimal(const std::string& text) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    at = 1;
  }
  if (at == text.size()) {
    return std::nullopt;
  }
  // Unsigned, so that a number beyond 32 bits wraps as 32-bit arithmetic does, without overflow.
  std::uint32_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
  }
  // For "-5", 0u - 5 is 4294967291, which converts to -5.
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}
