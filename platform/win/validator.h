#pragma once

#include <string>

namespace win {

// The check of an edit field's text: a filter of what may be typed, the test of the whole text,
// and the report of a text that fails it.
class Validator {
 public:
  virtual ~Validator() = default;
  // Whether the text may stand while the user is still typing.
  virtual bool IsValidInput(const std::string& text) = 0;
  // Whether the text is acceptable as it stands.
  virtual bool IsValid(const std::string& text) = 0;
  // Tells the user that the text is not acceptable.
  virtual void Error() = 0;
};

}  // namespace win
