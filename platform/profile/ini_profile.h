#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/profile/ini_text.h"
#include "platform/profile/profile.h"

namespace profile {

// $XDG_CONFIG_HOME/velvix/win.ini, or ~/.config/velvix/win.ini (from $HOME, else the user's
// home in the password database) when XDG_CONFIG_HOME is unset, empty or, as the XDG base
// directory rules ask, not an absolute path.
std::filesystem::path DefaultProfilePath();

// The profile in an INI file, shared with other copies of the program and with the user's
// editor. The file is read once, at the first read. Writes are kept until Commit (or the
// destruction) makes all of them in one step: under the lock "<path>.lock" (beside the path
// given, also when it is a symbolic link), the file as it is then, with every pending write made,
// replaces the old one atomically (ReplaceFile). So a save is all or nothing, two copies saving
// at once never mix their keys, and every line the writes do not touch stays as it is. Failed
// saves are reported on standard error with the file that failed and the reason.
class IniProfile : public Profile {
 public:
  IniProfile();
  explicit IniProfile(std::filesystem::path path);
  // Commits what is pending.
  ~IniProfile() override;
  IniProfile(const IniProfile&) = delete;
  IniProfile& operator=(const IniProfile&) = delete;

  // For tests only.
  const std::filesystem::path& Path() const { return path_; }

  // Reads the file as it was at the first read, with this object's pending writes made.
  std::uint16_t GetProfileInt(const std::string& section, const std::string& key,
                              int defaultValue) override;
  std::string GetProfileString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) override;
  // The section's keys as GetProfileInt reads them: the file's, and those of pending writes.
  std::vector<std::string> GetProfileKeyNames(const std::string& section) override;
  // Keeps the write for the next Commit; false (and reported) when the names or the text cannot
  // stand in the file (CanStore).
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& text) override;

  // Makes every pending write in the file at once. True when they are in it (or none was
  // pending); otherwise the file is as it was, the failure is reported and the writes are
  // dropped. Waits for another writer's lock a few seconds at most (kLockWait).
  bool Commit();
  // What the last Commit that failed reported, as its line on standard error says it ("cannot
  // write /x/win.ini: Permission denied"); empty while none has failed.
  const std::string& LastFailure() const { return lastFailure_; }

  static constexpr std::chrono::milliseconds kLockWait{3000};

 private:
  // A failed step of a save: the file it failed on and the errno.
  struct Failure {
    std::filesystem::path file;
    int error = 0;
    bool locking = false;
  };
  Failure Save(const std::vector<IniEdit>& edits);
  static std::string Described(const Failure& failure);
  // A section of the file as first read (or last saved): its lines, and once a value is asked
  // for, its keys with their values, read in one pass, so that a section of many keys is not
  // read again for each.
  struct ReadSection {
    std::string name;
    std::string_view lines;
    std::optional<std::vector<IniKeyValue>> keys;              // in the file's order
    std::unordered_map<std::string, std::string_view> values;  // by LowerName
  };
  ReadSection& Read(const std::string& section);
  // The section with its keys and values read.
  const ReadSection& Indexed(const std::string& section);
  // The lines of the section in the file as first read, or "" when it has none.
  std::string_view SectionText(const std::string& section);
  // Those lines with this object's pending writes to the section made.
  std::string WrittenSection(const std::string& section);
  bool HasPendingWrites(const std::string& section) const;
  // The key's value with this object's pending writes made, or nullopt when it has none.
  std::optional<std::string> Value(const std::string& section, const std::string& key);
  // The key's value in the section as read, without pending writes.
  std::optional<std::string_view> ReadValue(const std::string& section, const std::string& key);

  std::filesystem::path path_;
  std::optional<std::string> text_;    // as read, then as last saved
  std::vector<ReadSection> sections_;  // found in text_
  std::vector<IniEdit> pending_;
  std::string lastFailure_;
};

}  // namespace profile
