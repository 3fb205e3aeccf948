#pragma once

#include <string>

// Where the converter shows an axis value: the main window's static text, reached without the
// core knowing any widget.
class TextDisplay {
 public:
  virtual ~TextDisplay() = default;
  virtual void SetText(const std::string& text) = 0;
};
