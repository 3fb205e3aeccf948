#pragma once

#include <cstdint>

#include "platform/win/dialog.h"

// The record of field contents of the dialog "JOYRES".
struct ResolutionContents {
  char Threshold[8];  // field 102, "%u" of Threshold
  char Period[8];     // field 104, "%u" of Period
};

ResolutionContents ContentsOf(std::uint16_t threshold, std::uint16_t period);
// What an OK writes back: each number's low 16 bits.
void ReadBack(const ResolutionContents& contents, std::uint16_t& threshold, std::uint16_t& period);

// The dialog "JOYRES": the threshold 0 to 65535, the period within the driver's limits.
class ResolutionDialog : public win::Dialog {
 public:
  ResolutionDialog(win::Window* owner, ResolutionContents& contents, std::uint16_t periodMin,
                   std::uint16_t periodMax);

 private:
  win::Edit threshold_;
  win::Edit period_;
};
