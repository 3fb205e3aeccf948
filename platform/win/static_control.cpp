#include "platform/win/static_control.h"

#include <QLabel>

namespace win {

Static::Static(Window* parent, int id, unsigned textLimit)
    : Control(parent, id), textLimit_(textLimit) {}

void Static::SetText(const std::string& text) {
  auto* label = qobject_cast<QLabel*>(Widget());
  if (label == nullptr) {
    return;
  }
  const std::size_t limit = textLimit_ > 0 ? textLimit_ - 1 : 0;
  label->setText(QString::fromStdString(text.substr(0, limit)));
}

std::string Static::GetText() const {
  auto* label = qobject_cast<QLabel*>(Widget());
  return label != nullptr ? label->text().toStdString() : std::string();
}

}  // namespace win
