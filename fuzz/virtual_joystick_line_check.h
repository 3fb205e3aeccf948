#pragma once

#include "fuzz/property_check.h"

namespace fuzz {

// Any bytes as one line of the virtual joystick's input. A state it reads has one of SDL's nine
// hat values; written again as "X Y BUTTONS Z R U V HAT" (decimal, hexadecimal, with blanks and
// a comment around), and without HAT, or with X Y BUTTONS alone, where what is left out is at
// rest, it reads as the same state, as does any state made from the input's first bytes; a line
// that is no state holds the state at rest; and neither blanks before the line nor a comment
// after it change what it reads as.
Finding CheckVirtualJoystickLine(std::string_view line);

}  // namespace fuzz
