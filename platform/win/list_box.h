#pragma once

#include <string>

#include "platform/win/control.h"

namespace win {

// A list box control object: rows of text, at most one selected. A tab in a row's text starts
// the next column, the columns lined up from row to row.
class ListBox : public Control {
 public:
  using Control::Control;

  // The row's index.
  int AddString(const std::string& text);
  // Replaces the text of the row at index; nothing when there is no such row.
  void SetString(int index, const std::string& text);
  std::string GetString(int index) const;
  void ClearList();
  int GetCount() const;
  // The selected row's index; -1 when none is.
  int GetSelIndex() const;
  // Selects the row and scrolls it into view; -1 takes the selection away.
  void SetSelIndex(int index);
};

}  // namespace win
