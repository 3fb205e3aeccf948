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
  explicit EditWidget(const QString& text, QWidget* parent);

  void SetValidator(Validator* validator) { validator_ = validator; }
  Validator* GetValidator() const { return validator_; }
  // Told after every change of the text by the user (typed, once the filter has had its say,
  // pasted, undone), never of a text the program sets.
  void SetEditedHandler(std::function<void()> edited) { edited_ = std::move(edited); }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FilteredKeyPress(QKeyEvent* event, const QString& before);
  Validator* validator_ = nullptr;
  std::function<void()> edited_;
  bool inKeyPress_ = false;  // a keystroke's edit is told once it has been filtered
};

}  // namespace win
