#include "platform/profile/ini_text.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace profile {
namespace {

constexpr std::string_view kBlanks = " \t\v\f\r";
// The UTF-8 byte-order mark that editors on some systems put at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind { Blank, Comment, Section, Key, Other };

// One line of the text, as offsets into it.
struct IniLine {
  std::size_t begin = 0;  // first byte
  std::size_t end = 0;    // after the last byte before the line end
  std::size_t next = 0;   // first byte of the following line, or the size of the text
  LineKind kind = LineKind::Other;
  std::string_view name;  // of the section or key
  std::size_t valueBegin = 0;
  std::size_t valueEnd = 0;
};

// What a change of key in section needs to know of the text.
struct Placement {
  bool hasSection = false;
  std::optional<IniLine> keyLine;
  std::size_t insertAt = 0;  // after the section's last line that is neither blank nor a comment
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string LowerName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return lower;
}

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != text.npos;
}

// Where the first line's content starts: after a byte-order mark, which belongs to no name and
// stays where it is.
std::size_t ContentBegin(std::string_view text, std::size_t lineBegin) {
  return lineBegin == 0 && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : lineBegin;
}

// Whether text ends inside a line, so that a line added at its end needs a line end first. A
// text that is only a byte-order mark has no line yet.
bool EndsMidLine(std::string_view text) {
  return text.size() > ContentBegin(text, 0) && text.back() != '\n';
}

// Sets the key name and the value range of a line whose content starts at offset from of text
// and whose first '=' is at offset equals.
void ReadKey(std::string_view text, std::size_t from, std::size_t equals, IniLine& line) {
  line.name = Trim(text.substr(from, equals - from));
  if (line.name.empty()) {
    return;
  }
  line.kind = LineKind::Key;
  const std::string_view value = text.substr(equals + 1, line.end - equals - 1);
  const std::string_view trimmed = Trim(value);
  line.valueBegin = trimmed.empty() ? line.end : equals + 1 + value.find_first_not_of(kBlanks);
  line.valueEnd = line.valueBegin + trimmed.size();
}

IniLine ReadLine(std::string_view text, std::size_t begin) {
  IniLine line;
  line.begin = begin;
  const std::size_t newline = text.find('\n', begin);
  line.next = newline == text.npos ? text.size() : newline + 1;
  line.end = newline == text.npos ? text.size() : newline;
  if (line.end > begin && newline != text.npos && text[line.end - 1] == '\r') {
    --line.end;
  }
  const std::size_t from = std::min(ContentBegin(text, begin), line.end);
  const std::string_view content = text.substr(from, line.end - from);
  const std::size_t first = content.find_first_not_of(kBlanks);
  if (first == content.npos) {
    line.kind = LineKind::Blank;
  } else if (content[first] == ';') {
    line.kind = LineKind::Comment;
  } else if (content[first] == '[') {
    line.kind = LineKind::Section;
    const std::string_view rest = content.substr(first + 1);
    line.name = Trim(rest.substr(0, rest.find(']')));
  } else if (const std::size_t equals = content.find('='); equals != content.npos) {
    ReadKey(text, from, from + equals, line);
  }
  return line;
}

Placement Locate(std::string_view text, std::string_view section, std::string_view key) {
  Placement placement;
  for (std::size_t begin = 0; begin < text.size();) {
    const IniLine line = ReadLine(text, begin);
    begin = line.next;
    if (line.kind == LineKind::Section) {
      if (placement.hasSection) {
        break;
      }
      placement.hasSection = SameName(line.name, section);
      placement.insertAt = line.next;
    } else if (placement.hasSection) {
      if (line.kind == LineKind::Key && SameName(line.name, key)) {
        placement.keyLine = line;
        break;
      }
      if (line.kind != LineKind::Blank && line.kind != LineKind::Comment) {
        placement.insertAt = line.next;
      }
    }
  }
  return placement;
}

std::string_view LineEndOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  return newline != text.npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

bool IsTrimmedName(std::string_view name) {
  return !name.empty() && Trim(name).size() == name.size() && !HasLineBreak(name);
}

// Puts lines (separated by lineEnd) at offset at, which is the start of a line or the end of
// text, and ends them with lineEnd; a text without a final line end keeps going without one.
std::string Insert(std::string_view text, std::size_t at, std::string_view lines,
                   std::string_view lineEnd) {
  const bool unterminated = at == text.size() && EndsMidLine(text);
  std::string result(text.substr(0, at));
  result.append(unterminated ? lineEnd : "").append(lines).append(unterminated ? "" : lineEnd);
  result.append(text.substr(at));
  return result;
}

// SetIniValue for names and value that CanStore, with new lines ending in lineEnd.
std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value, std::string_view lineEnd) {
  const Placement placement = Locate(text, section, key);
  if (placement.keyLine) {
    const IniLine& line = *placement.keyLine;
    std::string result(text.substr(0, line.valueBegin));
    result += value;
    result += text.substr(line.valueEnd);
    return result;
  }
  std::string lines;
  if (!placement.hasSection) {
    lines.append("[").append(section).append("]").append(lineEnd);
  }
  lines.append(key).append("=").append(value);
  return Insert(text, placement.hasSection ? placement.insertAt : text.size(), lines, lineEnd);
}

struct Span {
  std::size_t begin;
  std::size_t size;
};

// Where section's lines are in text, its header put at the end of text first if it has none.
Span SectionInResult(std::string& text, std::string_view section, std::string_view lineEnd) {
  if (const auto found = FindIniSection(text, section)) {
    return {static_cast<std::size_t>(found->data() - text.data()), found->size()};
  }
  const bool unterminated = EndsMidLine(text);
  const std::size_t begin = text.size() + (unterminated ? lineEnd.size() : 0);
  std::string header = "[";  // appended: GCC 12 warns wrongly of "[" + string (its bug 105651)
  header.append(section).append("]");
  text = Insert(text, text.size(), header, lineEnd);
  return {begin, text.size() - begin};
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
  const Placement placement = Locate(text, section, key);
  if (!placement.keyLine) {
    return std::nullopt;
  }
  const IniLine& line = *placement.keyLine;
  return text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
}

std::vector<std::string_view> IniKeyNames(std::string_view text, std::string_view section) {
  std::vector<std::string_view> names;
  for (const IniKeyValue& key : IniKeyValues(text, section)) {
    names.push_back(key.key);
  }
  return names;
}

std::vector<IniKeyValue> IniKeyValues(std::string_view text, std::string_view section) {
  std::vector<IniKeyValue> keys;
  std::unordered_set<std::string> seen;  // the names in lower case: only the first counts
  bool inSection = false;
  for (std::size_t begin = 0; begin < text.size();) {
    const IniLine line = ReadLine(text, begin);
    begin = line.next;
    if (line.kind == LineKind::Section) {
      if (inSection) {
        break;  // only the first section of the name counts
      }
      inSection = SameName(line.name, section);
    } else if (inSection && line.kind == LineKind::Key &&
               seen.insert(LowerName(line.name)).second) {
      keys.push_back({line.name, text.substr(line.valueBegin, line.valueEnd - line.valueBegin)});
    }
  }
  return keys;
}

bool CanStore(std::string_view section, std::string_view key, std::string_view value) {
  return IsTrimmedName(section) && section.find(']') == section.npos && IsTrimmedName(key) &&
         key.find('=') == key.npos && key.front() != ';' && key.front() != '[' &&
         !HasLineBreak(value);
}

std::optional<std::string_view> FindIniSection(std::string_view text, std::string_view section) {
  std::optional<std::size_t> begin;
  for (std::size_t at = 0; at < text.size();) {
    const IniLine line = ReadLine(text, at);
    if (line.kind == LineKind::Section) {
      if (begin) {
        return text.substr(*begin, line.begin - *begin);
      }
      if (SameName(line.name, section)) {
        begin = line.begin;
      }
    }
    at = line.next;
  }
  return begin ? std::optional(text.substr(*begin)) : std::nullopt;
}

std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value) {
  if (!CanStore(section, key, value)) {
    return std::nullopt;
  }
  return SetValue(text, section, key, value, LineEndOf(text));
}

std::optional<std::string> SetIniValues(std::string_view text, std::span<const IniEdit> edits) {
  for (const IniEdit& edit : edits) {
    if (!CanStore(edit.section, edit.key, edit.value)) {
      return std::nullopt;
    }
  }
  const std::string_view lineEnd = LineEndOf(text);
  std::string result(text);
  std::vector<bool> made(edits.size(), false);
  for (std::size_t first = 0; first < edits.size(); ++first) {
    if (made[first]) {
      continue;
    }
    // The section's own lines take all of its edits; the rest of the text is moved only once.
    const std::string_view section = edits[first].section;
    const auto [begin, size] = SectionInResult(result, section, lineEnd);
    std::string part = result.substr(begin, size);
    for (std::size_t i = first; i < edits.size(); ++i) {
      if (!made[i] && SameName(edits[i].section, section)) {
        part = SetValue(part, section, edits[i].key, edits[i].value, lineEnd);
        made[i] = true;
      }
    }
    result.replace(begin, size, part);
  }
  return result;
}

}  // namespace profile
