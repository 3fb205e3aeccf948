#pragma once

#include <string>

#include "core/text_display.h"
#include "platform/win/static_control.h"

// A static text control object of the main window through which the converter shows a value.
class DisplayText : public win::Static, public TextDisplay {
 public:
  using win::Static::Static;
  void SetText(const std::string& text) override { win::Static::SetText(text); }
};
