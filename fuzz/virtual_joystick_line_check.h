#pragma once

#include "fuzz/property_check.h"

namespace fuzz {

// Any bytes as one line of the virtual joystick's input. A state it reads has buttons within
// the four; written again as "X Y BUTTONS" (decimal, hexadecimal, with blanks and a comment
// around) it reads as the same state, as does any state made from the input's first bytes; and
// neither blanks before the line nor a comment after it change what it reads as.
Finding CheckVirtualJoystickLine(std::string_view line);

}  // namespace fuzz
