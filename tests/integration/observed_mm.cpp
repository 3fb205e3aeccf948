#include "tests/integration/observed_mm.h"

#include <cstdio>

namespace {

// A short message in eight hex digits, "0x004001b0"; every other number in decimal.
std::string NumberText(const MmCall& call, std::size_t index) {
  if (call.operation == "midiOutShortMsg" && index == 1) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", call.numbers[index]);
    return text;
  }
  return std::to_string(call.numbers[index]);
}

}  // namespace

// The window of a capture is always the main window; the record leaves it out so that it reads
// the same in every run.
void ObservedMm::Returned(const MmCall& call) {
  std::string text = std::string(call.operation) + "(";
  for (std::size_t i = 0; i < call.count; ++i) {
    text += (i == 0 ? "" : ", ") + NumberText(call, i);
  }
  text += ") = " + std::to_string(call.result);
  if (call.operation == "midiOutOpen") {
    text += ", handle " + std::to_string(call.handle);
  }
  log_.Add(text);
}
