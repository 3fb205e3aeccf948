#include "ui/text_check.h"

#include "platform/win/message_box.h"

TextCheck::TextCheck(Problem problem, std::string caption)
    : problem_(std::move(problem)), caption_(std::move(caption)) {}

bool TextCheck::IsValidInput(const std::string&) {
  return true;  // a character refused without a word would leave the user guessing
}

bool TextCheck::IsValid(const std::string& text) {
  const std::optional<std::string> problem = problem_(text);
  said_ = problem.value_or("");
  return !problem;
}

void TextCheck::Error() {
  win::MessageBox(0, said_, caption_, win::MB_ICONEXCLAMATION | win::MB_OK);
}
