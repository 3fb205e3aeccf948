#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The section and key names that an INI text may hold, found by a rough look at its lines rather
// than by the profile's rules: a line with a '[' before any '=' names a section (up to the ']',
// or to the end of the line), any other line with a '=' names a key of the section named above
// it. Names come without the blanks around them, which the profile ignores. The look finds more
// than the profile does (a key in a comment, a key before any section), and the checks want
// that: a name the profile does not find has to stay unfound.

namespace fuzz {

struct IniKeyName {
  std::string_view section;  // empty for a key above every section
  std::string_view key;
};

struct IniNames {
  std::vector<std::string_view> sections;
  std::vector<IniKeyName> keys;
};

// The first names of text, at most limit of each kind; the views point into text.
IniNames IniNamesOf(std::string_view text, std::size_t limit);

// text without the blanks that the profile ignores around names and values.
std::string_view WithoutIniBlanks(std::string_view text);

}  // namespace fuzz
