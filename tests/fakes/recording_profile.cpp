/*
 * Serves profile reads and writes from a list of entries in memory. Reads of a value are logged
 * first and then looked up through Find, falling back to the caller's default. A write is logged,
 * then stored through Set, which tests also call directly to prepare entries without leaving a
 * trace in the log.
 */
#include "tests/fakes/recording_profile.h"

#include <algorithm>

#include "platform/profile/ini_text.h"
#include "platform/profile/profile_number.h"

namespace {

// The text of the entry named section and key, const or not as entries are, or nullptr.
template <typename Entries>
auto* TextIn(Entries& entries, const std::string& section, const std::string& key) {
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
    return profile::SameName(e.section, section) && profile::SameName(e.key, key);
  });
  // Points into the entries themselves, so a later Set can change the text behind it, or leave it
  // dangling when adding an entry moves the vector's storage.
  return entry != entries.end() ? &entry->text : nullptr;
}

}  // namespace

// A log passed in is not owned and must outlive this object; sharing one between fakes puts their
// calls in a single order.
RecordingProfile::RecordingProfile(CallLog* log) : log_(log != nullptr ? log : &ownLog_) {}

void RecordingProfile::Set(const std::string& section, const std::string& key,
                           const std::string& text) {
  // An existing entry keeps its first spelling: setting "xmsg" after "Xmsg" changes the text, and
  // GetProfileKeyNames still gives "Xmsg".
  if (std::string* stored = TextIn(entries_, section, key); stored != nullptr) {
    *stored = text;
  } else {
    entries_.push_back({section, key, text});
  }
}

const std::string* RecordingProfile::Find(const std::string& section,
                                          const std::string& key) const {
  return TextIn(entries_, section, key);
}

std::uint16_t RecordingProfile::GetProfileInt(const std::string& section, const std::string& key,
                                              int defaultValue) {
  log_->Add("GetProfileInt(" + section + ", " + key + ", " + std::to_string(defaultValue) + ")");
  const std::string* text = Find(section, key);
  const auto number = text != nullptr ? profile::ParseProfileNumber(*text) : std::nullopt;
  // The default is cut to 16 bits, so -1 comes back as 65535, while the log shows -1.
  return number.value_or(static_cast<std::uint16_t>(defaultValue));
}

std::string RecordingProfile::GetProfileString(const std::string& section, const std::string& key,
                                               const std::string& defaultValue) {
  log_->Add("GetProfileString(" + section + ", " + key + ", " + defaultValue + ")");
  const std::string* text = Find(section, key);
  return text != nullptr ? *text : defaultValue;
}

std::vector<std::string> RecordingProfile::GetProfileKeyNames(const std::string& section) {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) {
    if (profile::SameName(entry.section, section)) {
      names.push_back(entry.key);
    }
  }
  return names;
}

bool RecordingProfile::WriteProfileString(const std::string& section, const std::string& key,
                                          const std::string& text) {
  log_->Add("WriteProfileString(" + section + ", " + key + ", " + text + ")");
  if (failWrites_) {
    return false;
  }
  Set(section, key, text);
  // Keeps the key as the caller spelled it, and repeated writes of one key as separate pairs.
  written_.emplace_back(key, text);
  return true;
}
