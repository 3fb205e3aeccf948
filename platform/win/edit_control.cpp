/*
 * Connects an edit control object to the Qt field that shows it. The object owns the validator and
 * the widget only borrows a plain pointer to it, so each change of validator or widget updates
 * that pointer. Without a bound field, text reads as empty and SetText does nothing.
 */
#include "platform/win/edit_control.h"

#include "platform/win/edit_widget.h"

namespace win {
namespace {

EditWidget* EditOf(QWidget* widget) {
  return dynamic_cast<EditWidget*>(widget);
}

}  // namespace

Edit::Edit(Window* parent, int id, unsigned textLimit)
    : Control(parent, id), textLimit_(textLimit) {}

// The widget may outlive this object and must not keep a pointer to the validator that goes with
// it.
Edit::~Edit() {
  if (EditWidget* edit = EditOf(Widget())) {
    edit->SetValidator(nullptr);
  }
}

void Edit::SetValidator(std::unique_ptr<Validator> validator) {
  validator_ = std::move(validator);
  if (EditWidget* edit = EditOf(Widget())) {
    edit->SetValidator(validator_.get());
  }
}

std::string Edit::GetText() const {
  EditWidget* edit = EditOf(Widget());
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

void Edit::SetText(const std::string& text) {
  if (EditWidget* edit = EditOf(Widget())) {
    edit->setText(QString::fromStdString(text));
  }
}

bool Edit::IsValid(bool reportError) {
  if (validator_ == nullptr || validator_->IsValid(GetText())) {
    return true;
  }
  if (reportError) {
    validator_->Error();
  }
  return false;
}

void Edit::Bind(QWidget* widget) {
  if (EditWidget* old = EditOf(Widget())) {
    old->SetValidator(nullptr);
  }
  Control::Bind(widget);
  if (EditWidget* edit = EditOf(widget)) {
    // The limit counts the terminating zero: 21 allows 20 characters, and 0 or 1 allows none.
    edit->setMaxLength(textLimit_ > 0 ? static_cast<int>(textLimit_) - 1 : 0);
    edit->SetValidator(validator_.get());
  }
}

}  // namespace win
