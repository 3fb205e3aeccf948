#pragma once

#include "fuzz/property_check.h"

namespace fuzz {

// Any bytes as the text of a dialog's number field. ReadDecimal gives the text's number in 32
// bits, worked out another way, and the "%d" text of what it read (or of any 32-bit number)
// reads back as that number. For the dialogs' ranges and odd ones: what validates passes the
// filter and reads as a number in the range, and what passes the filter and reads as a number
// in the range validates; the filter lets through the digits and the plus sign, and the minus
// sign only when the lowest value is below 0.
Finding CheckNumberField(std::string_view input);

}  // namespace fuzz
