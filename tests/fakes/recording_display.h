#pragma once

#include <string>
#include <vector>

#include "core/text_display.h"

// A display that keeps every text it was given.
class RecordingDisplay : public TextDisplay {
 public:
  explicit RecordingDisplay(std::string initial) : Text(std::move(initial)) {}
  void SetText(const std::string& text) override {
    Text = text;
    History.push_back(text);
  }
  std::string Text;
  std::vector<std::string> History;
};
