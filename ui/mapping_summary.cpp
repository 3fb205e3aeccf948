/*
 * Puts a mapping into one line of text: the kind with its number from KindSummary, then the
 * channel, and for an axis whether it is reversed. A mapping without a kind stays at "None", with
 * neither channel nor reversal.
 */
#include "ui/mapping_summary.h"

#include <cstdio>

namespace {

std::string Summary(std::uint8_t event, std::uint8_t channel, std::uint8_t data1) {
  if (event == kEventNone) {
    return "None";
  }
  return KindSummary(event, data1) + " on channel " + std::to_string(unsigned{channel} + 1);
}

}  // namespace

// The kind's name is the radio button's label but for "None".
std::string KindSummary(std::uint8_t event, std::uint8_t data1) {
  // The longest text a uint8_t number can give, "Key Pressure 255", takes 17 bytes with its null.
  char text[32];
  switch (event) {
    case kEventNote:
      std::snprintf(text, sizeof text, "Note %u", unsigned{data1});
      break;
    case kEventKeyPressure:
      std::snprintf(text, sizeof text, "Key Pressure %u", unsigned{data1});
      break;
    case kEventController:
      std::snprintf(text, sizeof text, "Controller %u", unsigned{data1});
      break;
    case kEventProgram:
      return "Program";
    case kEventAftertouch:
      return "Aftertouch";
    case kEventPitchBend:
      return "Pitch Bend";
    case kEventNone:
      return "None";
    default:
      std::snprintf(text, sizeof text, "Event 0x%x", unsigned{event});
      break;
  }
  return text;
}

std::string MappingSummary(const MoveMsg& mapping) {
  const std::string summary = Summary(mapping.Event, mapping.Channel, mapping.Data1);
  // The kind is tested here too, as otherwise a reversed axis without a kind would read "None,
  // reversed".
  return mapping.Event != kEventNone && mapping.Reverse != 0 ? summary + ", reversed" : summary;
}

std::string MappingSummary(const ButtonMsg& mapping) {
  return Summary(mapping.Event, mapping.Channel, mapping.Data1);
}
