#include "platform/profile/ini_profile.h"

#include <pwd.h>
#include <unistd.h>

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
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

}  // namespace

std::filesystem::path DefaultProfilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path base = config != nullptr && config[0] == '/'
                                         ? std::filesystem::path(config)
                                         : HomeFolder() / ".config";
  return base / "velvix" / "win.ini";
}

IniProfile::IniProfile() : IniProfile(DefaultProfilePath()) {}

IniProfile::IniProfile(std::filesystem::path path) : path_(std::move(path)) {}

std::uint16_t IniProfile::GetProfileInt(const std::string& section, const std::string& key,
                                        int defaultValue) {
  FileText file;
  if (ReadRegularFile(path_, file) != 0) {
    return static_cast<std::uint16_t>(defaultValue);
  }
  return ProfileIntFromText(file.text, section, key, defaultValue);
}

std::vector<std::string> IniProfile::GetProfileKeyNames(const std::string& section) {
  FileText file;
  if (ReadRegularFile(path_, file) != 0) {
    return {};
  }
  const std::vector<std::string_view> names = IniKeyNames(file.text, section);
  return {names.begin(), names.end()};
}

bool IniProfile::WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& text) {
  const int error = Write(section, key, text);
  if (error != 0) {
    std::fprintf(stderr, "cannot write [%s] %s to %s: %s\n", section.c_str(), key.c_str(),
                 path_.c_str(), std::strerror(error));
  }
  return error == 0;
}

int IniProfile::Write(const std::string& section, const std::string& key, const std::string& text) {
  if (!CanStore(section, key, text)) {
    return EINVAL;
  }
  const std::filesystem::path target = FileBehind(path_);
  if (const int error = CreateFolderOf(target); error != 0) {
    return error;
  }
  const FileLock lock(target.string() + ".lock");
  if (lock.Error() != 0) {
    return lock.Error();
  }
  FileText file;
  if (const int error = ReadRegularFile(target, file); error != 0 && error != ENOENT) {
    return error;
  }
  const std::string updated = SetIniValue(file.text, section, key, text).value_or(file.text);
  if (updated == file.text) {
    return 0;  // the key already holds the text: spare the disk a rewrite
  }
  return ReplaceFile(target, updated, file.mode);
}

}  // namespace profile
