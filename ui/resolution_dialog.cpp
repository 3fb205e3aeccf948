/*
 * Turns the threshold and the period into field text, limits what the dialog's two fields accept,
 * and turns the text back into numbers.
 */
#include "ui/resolution_dialog.h"

#include <cstdio>
#include <memory>

#include "ui/range_check.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

ResolutionContents ContentsOf(std::uint16_t threshold, std::uint16_t period) {
  ResolutionContents contents{};
  // The longest text is "65535", five digits and the terminator, so eight bytes hold any 16-bit
  // value.
  std::snprintf(contents.Threshold, sizeof contents.Threshold, "%u", unsigned{threshold});
  std::snprintf(contents.Period, sizeof contents.Period, "%u", unsigned{period});
  return contents;
}

void ReadBack(const ResolutionContents& contents, std::uint16_t& threshold, std::uint16_t& period) {
  // Text that does not read as a number gives 0, and the cast keeps the low 16 bits: "70000" would
  // come back as 4464.
  threshold = static_cast<std::uint16_t>(ReadDecimal(contents.Threshold).value_or(0));
  period = static_cast<std::uint16_t>(ReadDecimal(contents.Period).value_or(0));
}

ResolutionDialog::ResolutionDialog(win::Window* owner, ResolutionContents& contents,
                                   std::uint16_t periodMin, std::uint16_t periodMax)
    : win::Dialog(owner, ResolutionTemplate()),
      threshold_(this, kControlThreshold, sizeof contents.Threshold),
      period_(this, kControlPeriod, sizeof contents.Period) {
  threshold_.SetValidator(std::make_unique<RangeCheck>(0, 65535));
  // The driver's limits widen without sign, so the minus sign is never allowed here.
  period_.SetValidator(std::make_unique<RangeCheck>(periodMin, periodMax));
  TransferText(threshold_, contents.Threshold);
  TransferText(period_, contents.Period);
}
