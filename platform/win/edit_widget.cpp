/*
 * Lets QLineEdit carry out each keystroke first, then judges the resulting text and puts the
 * former one back if the validator refuses it. The edited handler is held back meanwhile, so it
 * hears at most once of a keystroke, and not of one undone.
 */
#include "platform/win/edit_widget.h"

#include <QKeyEvent>

#include "platform/win/validator.h"

namespace win {
namespace {

bool IsTypedCharacter(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace || event->text().isEmpty()) {
    return false;
  }
  for (const QChar c : event->text()) {
    if (c.category() == QChar::Other_Control) {
      return false;
    }
  }
  return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

}  // namespace

EditWidget::EditWidget(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  connect(this, &QLineEdit::textEdited, this, [this] {
    if (!inKeyPress_ && edited_) {
      edited_();
    }
  });
}

bool EditWidget::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress && validator_ != nullptr && isEnabled()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab is caught here because QWidget's event() uses it to move the focus before keyPressEvent
    // would see it.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !validator_->IsValid(text().toStdString())) {
      validator_->Error();
      return true;  // the focus stays
    }
  }
  return QLineEdit::event(event);
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
  const QString before = text();
  inKeyPress_ = true;
  FilteredKeyPress(event, before);
  inKeyPress_ = false;
  // A refused character leaves the text equal to before, so nothing is told.
  if (text() != before && edited_) {
    edited_();
  }
}

void EditWidget::FilteredKeyPress(QKeyEvent* event, const QString& before) {
  if (validator_ == nullptr || !IsTypedCharacter(event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QLineEdit::keyPressEvent(event);
  const int caret = cursorPosition();
  if (text() != before && !validator_->IsValidInput(text().toStdString())) {
    setText(before);
    // The restored text may be shorter than the caret's position: typing at the end of "12" leaves
    // the caret at 3, which becomes 2.
    setCursorPosition(std::min(caret, static_cast<int>(before.size())));
  }
}

}  // namespace win
