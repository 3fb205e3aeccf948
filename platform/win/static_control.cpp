/*
 * Passes text to and from the StaticWidget behind the control; without one, setting does nothing
 * and getting yields an empty string.
 */
#include "platform/win/static_control.h"

#include "platform/win/static_widget.h"

namespace win {

Static::Static(Window* parent, int id, unsigned textLimit)
    : Control(parent, id), textLimit_(textLimit) {}

void Static::SetText(const std::string& text) {
  auto* shown = dynamic_cast<StaticWidget*>(Widget());
  if (shown == nullptr) {
    return;
  }
  // A limit of 10 keeps 9; the test stops 0 from wrapping round to a huge count.
  const std::size_t limit = textLimit_ > 0 ? textLimit_ - 1 : 0;
  shown->SetText(QString::fromStdString(text.substr(0, limit)));
}

std::string Static::GetText() const {
  const auto* shown = dynamic_cast<const StaticWidget*>(Widget());
  return shown != nullptr ? shown->Text().toStdString() : std::string();
}

}  // namespace win
