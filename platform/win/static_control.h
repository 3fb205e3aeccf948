#pragma once

#include <string>

#include "platform/win/control.h"

namespace win {

// A static text control object: shows a text of at most textLimit - 1 characters.
class Static : public Control {
 public:
  Static(Window* parent, int id, unsigned textLimit);

  void SetText(const std::string& text);
  // For tests only.
  std::string GetText() const;

 private:
  unsigned textLimit_;
};

}  // namespace win
