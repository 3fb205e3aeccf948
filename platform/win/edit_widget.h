#pragma once

#include <QLineEdit>
#include <functional>

namespace win {

class Validator;

// The edit field behind an edit control. With a validator, every typed character goes through
// its filter (the keystroke is applied as the field would, and a refused text is put back with
// the caret where the keystroke left it; Backspace is never filtered), and Tab or Shift+Tab out
// of a text that does not validate reports instead of moving on.
class EditWidget : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  void SetValidator(Validator* validator) { validator_ = validator; }
  Validator* GetValidator() const { return validator_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Validator* validator_ = nullptr;
};

}  // namespace win
