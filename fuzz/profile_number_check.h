#pragma once

#include "fuzz/property_check.h"

namespace fuzz {

// Any bytes as one profile value. ParseProfileNumber gives what the number is modulo 65536,
// worked out another way (only the last 16 decimal or last 4 hexadecimal digits count), and
// nothing for a text of neither form; and every 16-bit value written in the forms the settings
// and the dialogs write ("%d" of the signed value, "%u", "0x%x") reads back as itself.
Finding CheckProfileNumber(std::string_view text);

}  // namespace fuzz
