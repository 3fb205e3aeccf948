#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The INI text of a profile, handled as plain strings so that the rules can be exercised without
// files. A line is a section header ("[name]"), a key ("name=value"), a comment (first character
// ';') or anything else, which is kept and otherwise ignored. White space around names and values
// does not count, names match without regard to case, and only the first of duplicate sections
// or keys counts.

namespace profile {

// Whether two section or key names are the same name (ASCII letters of any case).
bool SameName(std::string_view a, std::string_view b);
// The name with its ASCII letters in lower case: two names are the same when these are equal.
std::string LowerName(std::string_view name);

// The value of key in section, white space around it removed, or nullopt when the section or the
// key is missing. The view points into text.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// The names of the keys in section, in text order, each once: the keys FindIniValue finds there.
// The views point into text.
std::vector<std::string_view> IniKeyNames(std::string_view text, std::string_view section);

// The same keys with the values FindIniValue gives them, read in one pass over the text however
// many keys the section holds. The views point into text.
struct IniKeyValue {
  std::string_view key;
  std::string_view value;
};
std::vector<IniKeyValue> IniKeyValues(std::string_view text, std::string_view section);

// Whether the names and the value can stand in a file and be found again: names not empty,
// without surrounding white space or line breaks, a section without ']', a key without '=' that
// does not start like a comment or a header; a value without line breaks.
bool CanStore(std::string_view section, std::string_view key, std::string_view value);

// The first section of that name in text: its header line and every line up to the next header
// or the end of text, or nullopt when there is none. The view points into text; the value of a
// key of the section is found in it as in the whole text.
std::optional<std::string_view> FindIniSection(std::string_view text, std::string_view section);

// text with key set to value: the old value replaced in place, or a new line at the end of the
// section (a new section at the end of text). Every other byte of text is kept, a missing final
// line end included; new lines end like the first line of text. nullopt when !CanStore.
std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);

// One change of a profile: key of section set to value.
struct IniEdit {
  std::string section;
  std::string key;
  std::string value;
};

// text with every edit made in order, as SetIniValue made edit after edit would give it, but
// with one pass over text for each section named, however long text is. nullopt when any edit
// !CanStore. (Only a text without any LF that ends in CR can come out otherwise: new lines end
// in LF, where edits made one by one would end them like the CR LF the first one made.)
std::optional<std::string> SetIniValues(std::string_view text, std::span<const IniEdit> edits);

}  // namespace profile
