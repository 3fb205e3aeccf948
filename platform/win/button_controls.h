#pragma once

#include <cstdint>

#include "platform/win/control.h"

namespace win {

inline constexpr std::uint16_t BF_UNCHECKED = 0;
inline constexpr std::uint16_t BF_CHECKED = 1;

// A check box or radio button control object, whose state is checked or unchecked.
class CheckBox : public Control {
 public:
  using Control::Control;
  std::uint16_t GetCheck() const;
  // Also clears a radio button of an exclusive group, leaving the group with none checked.
  void SetCheck(std::uint16_t state);
};

class RadioButton : public CheckBox {
 public:
  using CheckBox::CheckBox;
};

}  // namespace win
