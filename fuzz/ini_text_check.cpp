/*
 * Tests the profile's INI functions against one another on a single text and returns the first
 * disagreement as a message, or nullopt when they agree. Names picked roughly from the text supply
 * both the reads to compare and the keys to write. What those names read as is recorded first, as
 * probes; each write then starts again from the untouched text and its result is held against the
 * probes. Last, the writes are chained and compared with the same writes made in one call. Names,
 * probes and writes are mostly views into the text, which has to outlive them.
 */
#include "fuzz/ini_text_check.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "fuzz/ini_names.h"
#include "platform/profile/ini_text.h"
#include "platform/profile/profile_number.h"

namespace fuzz {
namespace {

// Bound the work per input, which grows with the names times the writes times the text's size.
constexpr std::size_t kNameLimit = 16;
// Stops only the writes to keys the text already holds: three fixed writes and at most three new
// keys in its sections come first, so at least four places are left for them.
constexpr std::size_t kWriteLimit = 10;
constexpr std::size_t kNewKeySections = 3;

// The two forms the settings write, and awkward ones: empty, blanks around, the punctuation of
// the profile's lines.
constexpr std::string_view kValues[] = {"0x90", "-25536", "", " \t7 \f", "a=b;c[d]#e"};
constexpr int kDefaults[] = {7, -1, 70000};

// A name to check every write against, and what it read as before the write.
struct Probe {
  IniKeyName name;
  // A view into the text before the write; nullopt means the name was not found, which is not the
  // same as an empty value.
  std::optional<std::string_view> value;
};

struct Write {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

// The bytes that one text lost and gained against another, between their common start and end.
struct Change {
  std::string_view removed;
  std::string_view added;
};

std::string NameText(std::string_view section, std::string_view key) {
  // Appended one by one: GCC 12 warns wrongly of overlap in "[" + std::string (its bug 105651).
  std::string text = "[";
  return text.append(Quoted(section)).append("] ").append(Quoted(key));
}

std::string WriteText(const Write& write) {
  return "SetIniValue of " + NameText(write.section, write.key) + " = " + Quoted(write.value);
}

// Tests that part points into whole's own bytes, not merely that it equals some of them.
// std::less_equal orders pointers even into unrelated buffers, where a plain <= has no specified
// result.
bool Within(std::string_view part, std::string_view whole) {
  const std::less_equal<const char*> notAfter;
  return notAfter(whole.data(), part.data()) &&
         notAfter(part.data() + part.size(), whole.data() + whole.size());
}

// For "a=1\n" against "a=12\n" the common prefix is 3 bytes and the suffix 1, so removed is empty
// and added is "2". Edits in two places come out as one span that includes the unchanged bytes
// between them.
Change ChangeBetween(std::string_view before, std::string_view after) {
  const auto firstDifference =
      std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  const auto prefix = static_cast<std::size_t>(firstDifference.first - before.begin());
  // Keeps the suffix from running into the prefix: "aa" against "aaa" has prefix 2 and limit 0,
  // which leaves "a" added. Without the limit the suffix would count the same bytes again and the
  // lengths below would wrap around.
  const std::size_t limit = std::min(before.size(), after.size()) - prefix;
  std::size_t suffix = 0;
  while (suffix < limit && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  return {before.substr(prefix, before.size() - prefix - suffix),
          after.substr(prefix, after.size() - prefix - suffix)};
}

// The names every write is checked against: the text's own and two of the program's.
std::vector<Probe> ProbesOf(std::string_view text, const IniNames& names) {
  std::vector<IniKeyName> probed = names.keys;
  probed.push_back({"Sondrik", "Xmsg"});
  probed.push_back({"Sondrik", "Period"});
  std::vector<Probe> probes;
  for (const IniKeyName& name : probed) {
    probes.push_back({name, profile::FindIniValue(text, name.section, name.key)});
  }
  return probes;
}

std::vector<Write> WritesFor(std::string_view text, const IniNames& names) {
  std::vector<Write> writes;
  // Picks by the number of writes so far, so the values rotate. The Period write takes its turn
  // without using one: the first two writes get kValues[0] and [1], and the next call after Period
  // gets [3].
  const auto nextValue = [&writes] { return kValues[writes.size() % std::size(kValues)]; };
  writes.push_back({"Sondrik", "Xmsg", nextValue()});
  writes.push_back({"New section", "Key", nextValue()});
  // Any bytes at all as a value: the text's last line.
  writes.push_back({"Sondrik", "Period", text.substr(text.rfind('\n') + 1)});
  // Period's value above is the whole text when it has no LF, since npos + 1 is 0, and is empty
  // when the text ends in one.
  for (std::size_t i = 0; i < names.sections.size() && i < kNewKeySections; ++i) {
    writes.push_back({names.sections[i], "New key", nextValue()});
  }
  for (const IniKeyName& name : names.keys) {
    if (writes.size() >= kWriteLimit) {
      break;
    }
    writes.push_back({name.section, name.key, nextValue()});
  }
  return writes;
}

// The keys IniKeyNames lists for the section are those FindIniValue finds, each once, and
// IniKeyValues gives each the value FindIniValue gives it.
Finding CheckKeyNames(std::string_view text, std::string_view section) {
  const std::vector<std::string_view> listed = profile::IniKeyNames(text, section);
  for (auto name = listed.begin(); name != listed.end(); ++name) {
    // Searched only among the names before this one, so a key listed twice, by the profile's own
    // idea of the same name, is caught at its second place.
    const auto same = [&](std::string_view other) { return profile::SameName(other, *name); };
    if (!Within(*name, text) || !profile::FindIniValue(text, section, *name) ||
        std::any_of(listed.begin(), name, same)) {
      return "IniKeyNames of [" + Quoted(section) + "] lists " + Quoted(*name) +
             ", which FindIniValue does not find there once";
    }
  }
  const std::vector<profile::IniKeyValue> values = profile::IniKeyValues(text, section);
  for (std::size_t n = 0; n < values.size(); ++n) {
    // Both lists must run in the same order. Dereferencing FindIniValue's result relies on the
    // loop above, which has already returned for a listed name that is not found.
    if (n >= listed.size() || values[n].key != listed[n] ||
        values[n].value != *profile::FindIniValue(text, section, listed[n])) {
      return "IniKeyValues of [" + Quoted(section) + "] gives " + Quoted(values[n].key) + "=" +
             Quoted(values[n].value) + ", which is not what FindIniValue finds";
    }
  }
  // The loop catches a value too many; values that run out early show only here.
  return values.size() == listed.size()
             ? std::nullopt
             : Finding("IniKeyValues and IniKeyNames of [" + Quoted(section) +
                       "] list different numbers of keys");
}

Finding CheckRead(std::string_view text, const IniKeyName& name) {
  const auto value = profile::FindIniValue(text, name.section, name.key);
  const std::vector<std::string_view> listed = profile::IniKeyNames(text, name.section);
  // Finding a value and being listed must go together: either one without the other is a
  // disagreement.
  if (std::any_of(listed.begin(), listed.end(), [&](std::string_view key) {
        return profile::SameName(key, name.key);
      }) != value.has_value()) {
    return "IniKeyNames and FindIniValue disagree on " + NameText(name.section, name.key);
  }
  if (value && (!Within(*value, text) || value->find('\n') != value->npos ||
                WithoutIniBlanks(*value) != *value)) {
    return "FindIniValue of " + NameText(name.section, name.key) + " gave " + Quoted(*value) +
           ", which is no trimmed part of one line of the text";
  }
  const auto number = value ? profile::ParseProfileNumber(*value) : std::nullopt;
  for (const int defaultValue : kDefaults) {
    // A missing value and one that yields no number both fall back to the default, cut to 16 bits:
    // -1 is expected as 65535 and 70000 as 4464.
    const std::uint16_t expected = number.value_or(static_cast<std::uint16_t>(defaultValue));
    if (profile::ProfileIntFromText(text, name.section, name.key, defaultValue) != expected) {
      return "ProfileIntFromText of " + NameText(name.section, name.key) + " with default " +
             std::to_string(defaultValue) + " is not " + std::to_string(expected);
    }
  }
  return std::nullopt;
}

Finding CheckOthersKept(std::string_view result, const std::vector<Probe>& probes,
                        const Write& write) {
  for (const auto& [name, value] : probes) {
    // The written name is left out under the profile's own name comparison, because a probe spelt
    // differently may still be the key that was meant to change.
    if (profile::SameName(name.section, write.section) && profile::SameName(name.key, write.key)) {
      continue;
    }
    // Compares optionals, so a name that was not found must stay unfound, and turning into an
    // empty value counts as a change.
    if (profile::FindIniValue(result, name.section, name.key) != value) {
      return WriteText(write) + " changed what " + NameText(name.section, name.key) + " reads";
    }
  }
  return std::nullopt;
}

Finding CheckBytesKept(std::string_view text, std::string_view result, const Write& write) {
  const Change change = ChangeBetween(text, result);
  const bool existed = profile::FindIniValue(text, write.section, write.key).has_value();
  // Because ChangeBetween gives a single span, edits on two separate lines of the old text also
  // fail here, through the LF between them.
  if (change.removed.find('\n') != change.removed.npos) {
    return WriteText(write) + " took out bytes of more than one line: " + Quoted(change.removed);
  }
  if (!existed && !change.removed.empty()) {
    return WriteText(write) + " added a key but took out " + Quoted(change.removed);
  }
  if (existed && change.added.find('\n') != change.added.npos) {
    return WriteText(write) + " replaced a value but added lines: " + Quoted(change.added);
  }
  return std::nullopt;
}

Finding CheckWrite(std::string_view text, const std::vector<Probe>& probes, const Write& write) {
  const auto result = profile::SetIniValue(text, write.section, write.key, write.value);
  // Refusing is a correct outcome as long as both functions agree on it; there is then no result
  // to examine and the check ends below.
  if (result.has_value() != profile::CanStore(write.section, write.key, write.value)) {
    return WriteText(write) +
           (result ? " wrote what CanStore refuses" : " refused what CanStore allows");
  }
  if (!result) {
    return std::nullopt;
  }
  const std::string_view stored = WithoutIniBlanks(write.value);
  // An empty value must be found as empty: nullopt compares unequal to every string.
  if (profile::FindIniValue(*result, write.section, write.key) != stored) {
    return WriteText(write) + " does not read back as " + Quoted(stored);
  }
  if (Finding finding = CheckOthersKept(*result, probes, write)) {
    return finding;
  }
  if (Finding finding = CheckBytesKept(text, *result, write)) {
    return finding;
  }
  // Asked only of a value without blanks around it, where the bytes given and the bytes read back
  // are the same. A refusal the second time fails too, as nullopt differs from the stored text.
  if (stored == write.value &&
      profile::SetIniValue(*result, write.section, write.key, write.value) != result) {
    return WriteText(write) + " a second time changed the text again";
  }
  return std::nullopt;
}

// All the writes made in one pass give what they give made one after another.
Finding CheckBatch(std::string_view text, const std::vector<Write>& writes) {
  // The one text where new lines may end otherwise (ini_text.h): no LF, and a CR at the end.
  if (text.find('\n') == text.npos && !text.empty() && text.back() == '\r') {
    return std::nullopt;
  }
  std::vector<profile::IniEdit> edits;
  std::string oneByOne(text);
  for (const Write& write : writes) {
    // CanStore is asked about the three strings and not the text, so both sides take the same
    // writes however far oneByOne has already changed. Refused writes are left out of both.
    if (profile::CanStore(write.section, write.key, write.value)) {
      edits.push_back(
          {std::string(write.section), std::string(write.key), std::string(write.value)});
      oneByOne = *profile::SetIniValue(oneByOne, write.section, write.key, write.value);
    }
  }
  // If no write can be stored, edits is empty and the result must equal the text itself.
  if (profile::SetIniValues(text, edits) != oneByOne) {
    return "SetIniValues of " + std::to_string(edits.size()) +
           " writes is not what SetIniValue gives for each in turn";
  }
  return std::nullopt;
}

}  // namespace

Finding CheckIniText(std::string_view text) {
  const IniNames names = IniNamesOf(text, kNameLimit);
  const std::vector<Probe> probes = ProbesOf(text, names);
  // Reads are checked before writes, because the write checks judge their results by what
  // FindIniValue returns.
  for (const Probe& probe : probes) {
    if (Finding finding = CheckRead(text, probe.name)) {
      return finding;
    }
  }
  for (const std::string_view section : names.sections) {
    if (Finding finding = CheckKeyNames(text, section)) {
      return finding;
    }
  }
  const std::vector<Write> writes = WritesFor(text, names);
  for (const Write& write : writes) {
    if (Finding finding = CheckWrite(text, probes, write)) {
      return finding;
    }
  }
  return CheckBatch(text, writes);
}

}  // namespace fuzz
