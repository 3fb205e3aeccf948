/*
 * Builds the text of an axis's mapping and shape from left to right. Each part after the kind
 * brings its own leading comma, so a part that is left out leaves no trace.
 */
#include "ui/shape_summary.h"

#include "ui/mapping_summary.h"

#include <cstdio>

namespace {

// "%+d", so a curve shows which way it bends: +30, -30.
std::string Signed(std::int32_t value) {
  // A 32-bit value takes at most 11 characters and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%+d", static_cast<int>(value));
  return text;
}

std::string ModeText(const MoveMsg& mapping, const AxisShape& shape) {
  switch (shape.Mode) {
    case AxisMode::FromCentre:
      return ", from the centre";
    case AxisMode::Split:
      // Other kinds have no number to tell the halves apart by, so they say ", split" alone.
      if (KindCarriesNumber(mapping.Event)) {
        return ", split into " + std::to_string(mapping.Data1) + " and " +
               std::to_string(shape.Data2);
      }
      return ", split";
    case AxisMode::Whole:
      break;
  }
  return "";
}

}  // namespace

bool KindCarriesNumber(std::uint8_t event) {
  return event == kEventNote || event == kEventKeyPressure || event == kEventController;
}

std::string ShapeSummary(const MoveMsg& mapping, const AxisShape& shape) {
  std::string text = KindSummary(mapping.Event, mapping.Data1);
  // The flag is passed over for a kind other than Controller, even when set.
  if (shape.Fine && mapping.Event == kEventController) {
    text += ", 14-bit";
  }
  const std::int32_t top = HighestAxisValue(mapping, shape);
  char range[32];
  // Two values of 11 characters, the comma, the space and the dash's three UTF-8 bytes make 27,
  // which fits with the terminator.
  std::snprintf(range, sizeof range, ", %d\u2013%d", static_cast<int>(shape.Low.value_or(0)),
                static_cast<int>(shape.High.value_or(top)));
  text += range;
  if (shape.Dead != 0) {
    text += ", dead zone " + std::to_string(shape.Dead);
  }
  if (shape.Edge != 0) {
    text += ", edges " + std::to_string(shape.Edge);
  }
  if (shape.Curve != 0) {
    text += ", curve " + Signed(shape.Curve);
  }
  text += ModeText(mapping, shape);
  if (mapping.Reverse != 0) {
    text += ", reversed";
  }
  return text;
}
