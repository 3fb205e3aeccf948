#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/validator.h"

// The check of a number field: a lowest and a highest value, and the characters that may be
// typed (the plus sign and the digits, and the minus sign when the lowest value is below 0).
class RangeCheck : public win::Validator {
 public:
  RangeCheck(std::int32_t lowest, std::int32_t highest);

  // Every character is one that may be typed; the empty text passes.
  bool IsValidInput(const std::string& text) override;
  // The text passes the filter, reads as a decimal number, and lies in the range.
  bool IsValid(const std::string& text) override;
  // "Value is not in the range <lowest> to <highest>." in a box of its own.
  void Error() override;

 private:
  std::int32_t lowest_;
  std::int32_t highest_;
};

// The number a text reads as: an optional single sign, then one or more digits and nothing else,
// worked out in 32 bits; leading zeros count for nothing. Nothing for any other text.
std::optional<std::int32_t> ReadDecimal(const std::string& text);
