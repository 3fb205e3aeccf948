#include "platform/win/combo_box.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace win {
namespace {

QComboBox* ComboOf(QWidget* widget) {
  return qobject_cast<QComboBox*>(widget);
}

}  // namespace

int ComboBox::AddString(const std::string& text) {
  QComboBox* combo = ComboOf(Widget());
  if (combo == nullptr) {
    return -1;
  }
  combo->addItem(QString::fromStdString(text));
  return combo->count() - 1;
}

std::string ComboBox::GetString(int index) const {
  const QComboBox* combo = ComboOf(Widget());
  return combo != nullptr ? combo->itemText(index).toStdString() : std::string();
}

int ComboBox::GetCount() const {
  const QComboBox* combo = ComboOf(Widget());
  return combo != nullptr ? combo->count() : 0;
}

int ComboBox::GetSelIndex() const {
  const QComboBox* combo = ComboOf(Widget());
  return combo != nullptr ? combo->currentIndex() : -1;
}

void ComboBox::SetSelIndex(int index) {
  if (QComboBox* combo = ComboOf(Widget())) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
  }
}

}  // namespace win
