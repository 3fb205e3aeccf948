#pragma once

#include <filesystem>

#include "platform/profile/profile.h"

namespace profile {

// $XDG_CONFIG_HOME/velvix/win.ini, or ~/.config/velvix/win.ini (from $HOME, else the user's
// home in the password database) when XDG_CONFIG_HOME is unset, empty or, as the XDG base
// directory rules ask, not an absolute path.
std::filesystem::path DefaultProfilePath();

// The profile in an INI file, shared with other copies of the program and with the user's
// editor. A write changes only its own key and replaces the file atomically under a lock
// (FileLock on "<file>.lock"); reads need no lock because the file is only ever replaced whole.
// Failed writes are reported on standard error with the path and the reason.
class IniProfile : public Profile {
 public:
  IniProfile();
  explicit IniProfile(std::filesystem::path path);

  // For tests only.
  const std::filesystem::path& Path() const { return path_; }

  std::uint16_t GetProfileInt(const std::string& section, const std::string& key,
                              int defaultValue) override;
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& text) override;

 private:
  // The errno of the write's failure, 0 when it succeeded.
  int Write(const std::string& section, const std::string& key, const std::string& text);

  std::filesystem::path path_;
};

}  // namespace profile
