/*
 * Serves settings from an ini file and saves changes to it in batches. Reads go through Read,
 * which loads the file once into text_ and caches each section it is asked for; Indexed adds a key
 * lookup on first use. Writes only queue edits in pending_, and reads of a section with queued
 * edits apply them to a copy, so a caller sees its own writes at once. Commit hands the queue to
 * Save, which edits the file's current text under a lock and then replaces the cache.
 */
#include "platform/profile/ini_profile.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/profile/atomic_file.h"
#include "platform/profile/file_lock.h"
#include "platform/profile/ini_text.h"
#include "platform/profile/profile_number.h"

namespace profile {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return home;
  }
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return ".";
}

// 0, or the errno of the failure to create the file's folder.
int CreateFolderOf(const std::filesystem::path& file) {
  // A bare file name has no parent and needs no folder. The error is_directory may set is
  // overwritten by create_directories, whose result alone counts.
  const std::filesystem::path folder = file.parent_path();
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) {
    return 0;
  }
  std::filesystem::create_directories(folder, error);
  return error.value();
}

// The file a save replaces: the target of a symbolic link (as dotfile managers make them), so
// the link itself stays.
std::filesystem::path FileBehind(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) {
    return path;
  }
  // The weak form accepts a target that does not exist yet, so a save through a dangling link can
  // create it.
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

}  // namespace

std::filesystem::path DefaultProfilePath() {
  // A relative XDG_CONFIG_HOME is ignored like an unset one. With HOME=/home/u the fallback is
  // /home/u/.config/velvix/win.ini.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path base = config != nullptr && config[0] == '/'
                                         ? std::filesystem::path(config)
                                         : HomeFolder() / ".config";
  return base / "velvix" / "win.ini";
}

IniProfile::IniProfile() : IniProfile(DefaultProfilePath()) {}

IniProfile::IniProfile(std::filesystem::path path) : path_(std::move(path)) {}

IniProfile::~IniProfile() {
  // Edits still queued are saved here; nobody sees the result, so a failure shows only on standard
  // error.
  Commit();
}

std::uint16_t IniProfile::GetProfileInt(const std::string& section, const std::string& key,
                                        int defaultValue) {
  const std::optional<std::string> value = Value(section, key);
  const std::optional<std::uint16_t> number = value ? ParseProfileNumber(*value) : std::nullopt;
  // A missing key and a value that does not parse both give the default, cut to 16 bits: -1 comes
  // back as 65535.
  return number.value_or(static_cast<std::uint16_t>(defaultValue));
}

std::string IniProfile::GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
  return Value(section, key).value_or(defaultValue);
}

std::optional<std::string> IniProfile::Value(const std::string& section, const std::string& key) {
  std::optional<std::string_view> value;
  if (HasPendingWrites(section)) {
    const std::string text = WrittenSection(section);
    value = FindIniValue(text, section, key);
    // The view points into the local text, so it is copied to a string before that goes away.
    return value ? std::optional<std::string>(*value) : std::nullopt;
  }
  value = ReadValue(section, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::vector<std::string> IniProfile::GetProfileKeyNames(const std::string& section) {
  std::vector<std::string> names;
  if (HasPendingWrites(section)) {
    const std::string text = WrittenSection(section);
    for (const std::string_view name : IniKeyNames(text, section)) {
      names.emplace_back(name);
    }
    return names;
  }
  for (const IniKeyValue& key : *Indexed(section).keys) {
    names.emplace_back(key.key);
  }
  return names;
}

bool IniProfile::HasPendingWrites(const std::string& section) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const IniEdit& edit) { return SameName(edit.section, section); });
}

// Parses a section's keys on the first lookup and keeps them with the cached section. keys holds
// the names as spelled for listing, values is keyed by LowerName for lookup, so ReadValue must
// fold its key the same way.
const IniProfile::ReadSection& IniProfile::Indexed(const std::string& section) {
  ReadSection& read = Read(section);
  if (!read.keys) {
    read.keys = IniKeyValues(read.lines, section);
    for (const IniKeyValue& entry : *read.keys) {
      read.values.emplace(LowerName(entry.key), entry.value);
    }
  }
  return read;
}

std::optional<std::string_view> IniProfile::ReadValue(const std::string& section,
                                                      const std::string& key) {
  const ReadSection& read = Indexed(section);
  const auto found = read.values.find(LowerName(key));
  return found != read.values.end() ? std::optional(found->second) : std::nullopt;
}

// Applies the section's queued edits, in the order they were written, to its cached text. The
// cache itself stays as the file was read.
std::string IniProfile::WrittenSection(const std::string& section) {
  const std::string_view text = SectionText(section);
  std::vector<IniEdit> written;
  for (const IniEdit& edit : pending_) {
    if (SameName(edit.section, section)) {
      written.push_back(edit);
    }
  }
  if (written.empty()) {
    return std::string(text);
  }
  return SetIniValues(text, written).value_or("");
}

bool IniProfile::WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& text) {
  // Refused here, before queueing, so that one bad entry cannot spoil the batch Save applies
  // later.
  if (!CanStore(section, key, text)) {
    std::fprintf(stderr, "cannot write [%s] %s to %s: %s\n", section.c_str(), key.c_str(),
                 path_.c_str(), std::strerror(EINVAL));
    return false;
  }
  pending_.push_back({section, key, text});
  return true;
}

bool IniProfile::Commit() {
  if (pending_.empty()) {
    return true;
  }
  // The queue is emptied before the save, so edits whose save fails are not tried again, and reads
  // go back to the cached text.
  const std::vector<IniEdit> edits = std::move(pending_);
  pending_.clear();
  const Failure failure = Save(edits);
  if (failure.error != 0) {
    lastFailure_ = Described(failure);
    std::fprintf(stderr, "%s\n", lastFailure_.c_str());
  }
  return failure.error == 0;
}

IniProfile::Failure IniProfile::Save(const std::vector<IniEdit>& edits) {
  if (const int error = CreateFolderOf(path_); error != 0) {
    return {path_, error};
  }
  // Beside the path given: a link's target may lie where nothing can be created, or be no file.
  const std::filesystem::path lockFile = path_.string() + ".lock";
  // Held until Save returns, so that the read, the edit and the replacement are one step for other
  // copies that take the lock.
  const FileLock lock(lockFile, kLockWait);
  if (lock.Error() != 0) {
    return {lockFile, lock.Error(), true};
  }
  const std::filesystem::path target = FileBehind(path_);
  // The link's target may lie in another folder than path_, and the new file is made beside the
  // target.
  if (const int error = CreateFolderOf(target); error != 0) {
    return {target, error};
  }
  FileText file;
  // A missing file counts as empty text with mode 0600. Any other error stops the save, so a file
  // that cannot be read is not replaced by the edits alone.
  if (const int error = ReadRegularFile(target, file); error != 0 && error != ENOENT) {
    return {target, error};
  }
  // The edits go onto the text just read, not onto text_, so lines other programs changed since
  // then survive.
  std::string updated = SetIniValues(file.text, edits).value_or(file.text);
  if (updated != file.text) {  // else spare the disk a rewrite
    if (const int error = ReplaceFile(target, updated, file.mode); error != 0) {
      return {target, error};
    }
  }
  // The cached sections were parsed from the old text_, so they go before it is replaced. Later
  // reads also see what others had written.
  sections_.clear();
  text_ = std::move(updated);
  return {};
}

std::string IniProfile::Described(const Failure& failure) {
  const char* step = failure.locking ? "lock" : "write";
  // EWOULDBLOCK from the lock means the wait ran out, which strerror's text would not tell the
  // user.
  const char* reason = failure.locking && failure.error == EWOULDBLOCK
                           ? "another program still holds it"
                           : std::strerror(failure.error);
  return std::string("cannot ") + step + " " + failure.file.string() + ": " + reason;
}

std::string_view IniProfile::SectionText(const std::string& section) {
  return Read(section).lines;
}

IniProfile::ReadSection& IniProfile::Read(const std::string& section) {
  // The file is read once; changes by other programs show only after a save refreshes text_.
  if (!text_) {
    FileText file;
    ReadRegularFile(path_, file);  // what cannot be read reads as an empty profile
    text_ = std::move(file.text);
  }
  for (ReadSection& read : sections_) {
    if (SameName(read.name, section)) {
      return read;
    }
  }
  // A section the file lacks is cached too, with empty lines, so it is not searched for again. Its
  // keys stay unset until Indexed parses them.
  sections_.push_back({section, FindIniSection(*text_, section).value_or(""), std::nullopt, {}});
  return sections_.back();
}

}  // namespace profile
