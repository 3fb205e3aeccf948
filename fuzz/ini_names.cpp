/*
 * Scans a text line by line and collects views of likely section and key names. IniNamesOf carries
 * the current section from one ReadNames call to the next, so each key is filed under the section
 * above it.
 */
#include "fuzz/ini_names.h"

namespace fuzz {
namespace {

// Read one line of text (without its '\n') into names.
void ReadNames(std::string_view line, std::size_t limit, std::string_view& section,
               IniNames& names) {
  const std::size_t bracket = line.find('[');
  const std::size_t equals = line.find('=');
  // A missing character gives npos, the largest value, so "[a" is a section while "a=[b" is a key.
  if (bracket < equals) {
    const std::string_view rest = line.substr(bracket + 1);
    section = WithoutIniBlanks(rest.substr(0, rest.find(']')));
    // The section changes even past the limit, so later keys stay under the right one.
    if (names.sections.size() < limit) {
      names.sections.push_back(section);
    }
  } else if (equals != line.npos && names.keys.size() < limit) {
    names.keys.push_back({section, WithoutIniBlanks(line.substr(0, equals))});
  }
}

}  // namespace

IniNames IniNamesOf(std::string_view text, std::size_t limit) {
  IniNames names;
  std::string_view section;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    ReadNames(text.substr(0, newline), limit, section, names);
    text.remove_prefix(newline == text.npos ? text.size() : newline + 1);
  }
  return names;
}

std::string_view WithoutIniBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\v\f\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == text.npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace fuzz
