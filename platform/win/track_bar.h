#pragma once

#include "platform/win/control.h"

namespace win {

// A track bar control object: a horizontal slider whose position is a whole number in a range.
// The arrow keys move it by one, Page Up and Page Down by a tenth of the range, Home and End to
// its ends; the user's moves tell the window TBN_POSCHANGED, the program's do not.
class TrackBar : public Control {
 public:
  using Control::Control;

  void SetRange(int lowest, int highest);
  void SetPos(int position);  // kept within the range
  int GetPos() const;
};

}  // namespace win
