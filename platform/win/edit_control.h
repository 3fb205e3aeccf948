#pragma once

#include <memory>
#include <string>

#include "platform/win/control.h"
#include "platform/win/validator.h"

namespace win {

// A single-line edit control object: holds at most textLimit - 1 characters and may own a
// validator, which filters typing and checks the text when the dialog closes with OK, on Tab and
// when the focus leaves the field.
class Edit : public Control {
 public:
  Edit(Window* parent, int id, unsigned textLimit);
  ~Edit() override;

  void SetValidator(std::unique_ptr<Validator> validator);
  Validator* GetValidator() const { return validator_.get(); }

  std::string GetText() const;
  void SetText(const std::string& text);

  // The validator's test of the text, reporting a failure; true without a validator.
  bool IsValid(bool reportError);

  void Bind(QWidget* widget) override;

 private:
  unsigned textLimit_;
  std::unique_ptr<Validator> validator_;
};

}  // namespace win
