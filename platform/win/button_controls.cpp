/*
 * Reads and sets the checked state of the Qt button bound to a control object; with no button
 * bound, reading gives BF_UNCHECKED and setting does nothing.
 */
#include "platform/win/button_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace win {

std::uint16_t CheckBox::GetCheck() const {
  auto* button = qobject_cast<QAbstractButton*>(Widget());
  return button != nullptr && button->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void CheckBox::SetCheck(std::uint16_t state) {
  auto* button = qobject_cast<QAbstractButton*>(Widget());
  if (button == nullptr) {
    return;
  }
  QButtonGroup* group = button->group();
  const bool exclusive = group != nullptr && group->exclusive();
  if (exclusive && state == BF_UNCHECKED) {
    group->setExclusive(false);  // an exclusive group keeps one checked otherwise
  }
  button->setChecked(state != BF_UNCHECKED);
  // Exclusiveness returns only after the button is cleared; turning it on checks no button by
  // itself.
  if (exclusive && state == BF_UNCHECKED) {
    group->setExclusive(true);
  }
}

}  // namespace win
