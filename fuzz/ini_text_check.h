#pragma once

#include "fuzz/property_check.h"

namespace fuzz {

// Any bytes as the whole text of a profile file. Reading any name, FindIniValue gives a part of
// one line of the text without blanks around it, and ProfileIntFromText that value's number or
// else the default; IniKeyNames lists, once each, exactly the keys of a section that
// FindIniValue finds. Writing a key (one of the program's, one the text holds, a new one in a
// section of the text, a new section), SetIniValue refuses exactly what CanStore refuses, and
// otherwise: the key reads back as the value; every other name reads as before; the bytes the
// write takes out of the text lie within one line, and are none when the key is new; a key that
// was there changes within its line; and writing the same value again changes nothing. All the
// writes at once (SetIniValues, as a save makes them) give what they give one after another.
Finding CheckIniText(std::string_view text);

}  // namespace fuzz
