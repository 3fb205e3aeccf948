#pragma once

#include <string>

#include "platform/win/control.h"

namespace win {

// A combo box control object: a drop-down list of items, one of them chosen.
class ComboBox : public Control {
 public:
  using Control::Control;

  // The item's index.
  int AddString(const std::string& text);
  std::string GetString(int index) const;
  int GetCount() const;
  // The chosen item's index; -1 when none is.
  int GetSelIndex() const;
  // Chooses the item; the box tells its window nothing of it.
  void SetSelIndex(int index);
};

}  // namespace win
