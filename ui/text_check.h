#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/win/validator.h"

// The check of a field of text, such as a name: any character may be typed, and a text that
// will not do is said, with why, in a box of its own (as a number field's range is) when the
// dialog's OK, Tab or the focus leaving the field checks it.
class TextCheck : public win::Validator {
 public:
  // What is wrong with a text, in a sentence for the user; nothing for a good one.
  using Problem = std::function<std::optional<std::string>(const std::string&)>;

  TextCheck(Problem problem, std::string caption);

  bool IsValidInput(const std::string& text) override;
  bool IsValid(const std::string& text) override;
  // The sentence of the last text that failed, under the caption, with an exclamation icon.
  void Error() override;

 private:
  Problem problem_;
  std::string caption_;
  std::string said_;
};
