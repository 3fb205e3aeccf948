/*
 * Keeps each preset as one file whose name is the only record of the preset: PathOf adds the
 * extension to a name and Names strips it off again. Names are judged by PresetNameProblem, both
 * when the folder is listed and before a preset is loaded, saved or given a new name. The contents
 * pass through an IniProfile and the joystick set functions of the settings. Failures come back as
 * text, and an empty optional means success.
 */
#include "settings/preset_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "platform/profile/atomic_file.h"
#include "platform/profile/ini_profile.h"
#include "settings/settings.h"

namespace {

// The message in PresetNameProblem spells this number out, so the two change together.
constexpr std::size_t kMostNameCharacters = 64;
constexpr std::string_view kExtension = ".ini";

// A byte that goes on a character begun before it, in UTF-8.
bool Continues(unsigned char byte) {
  // The top two bits 10 mark such a byte: of "é", C3 A9, only A9 matches.
  return (byte & 0xC0) == 0x80;
}

// The C0 controls and DEL, and the C1 controls as UTF-8 writes them (C2 80 to C2 9F).
bool HasControlCharacter(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // C2 alone decides nothing: C2 85 is a control character, C2 A9 is "©". The size test keeps a
    // C2 at the very end from being read past.
    const bool c1 = byte == 0xC2 && i + 1 < name.size() &&
                    static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(name[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      return true;
    }
  }
  return false;
}

std::size_t Characters(std::string_view name) {
  return static_cast<std::size_t>(std::count_if(
      name.begin(), name.end(), [](char c) { return !Continues(static_cast<unsigned char>(c)); }));
}

// Menu order: without regard to the case of ASCII letters, then byte for byte.
bool MenuOrder(const std::string& a, const std::string& b) {
  const auto folded = [](std::string text) {
    for (char& c : text) {
      // The cast matters, as tolower is undefined for the negative values a char of a UTF-8 name
      // can have.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
  };
  const std::string foldedA = folded(a);
  const std::string foldedB = folded(b);
  // "Bass" and "bass" fold alike, so the original bytes decide and "Bass" comes first; the order
  // never depends on how the folder lists them.
  return foldedA != foldedB ? foldedA < foldedB : a < b;
}

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

std::string Failed(const char* step, const std::filesystem::path& path,
                   const std::error_code& error) {
  return std::string("cannot ") + step + " " + path.string() + ": " + error.message();
}

}  // namespace

std::optional<std::string> PresetNameProblem(std::string_view name) {
  if (name.empty()) {
    return "A preset needs a name.";
  }
  if (HasControlCharacter(name)) {
    return "A preset's name cannot hold a control character, such as a tab or a line break.";
  }
  if (name.find('/') != std::string_view::npos) {
    return "A preset's name cannot hold a \"/\": it is the name of a file.";
  }
  if (name.front() == '.') {
    return "A preset's name cannot start with \".\": it is the name of a file, which would be "
           "hidden.";
  }
  if (Characters(name) > kMostNameCharacters) {
    return "A preset's name has at most 64 characters.";
  }
  return std::nullopt;
}

std::filesystem::path PresetFiles::DefaultFolder() {
  return profile::DefaultProfilePath().parent_path() / "presets";
}

PresetFiles::PresetFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path PresetFiles::PathOf(const std::string& name) const {
  // Appended, not replaced as an extension, so "a.b" becomes "a.b.ini".
  return folder_ / (name + std::string(kExtension));
}

std::filesystem::path PresetFiles::LockOf(const std::string& name) const {
  return PathOf(name).string() + ".lock";
}

std::vector<std::string> PresetFiles::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  // With an error code nothing is thrown for a missing folder: the loop just does not run. An
  // error midway ends it with the names found so far.
  for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string file = entry->path().filename().string();
    if (file.size() <= kExtension.size() || !file.ends_with(kExtension)) {
      continue;
    }
    std::string name = file.substr(0, file.size() - kExtension.size());
    // Kept apart from the loop's error, so one entry whose type cannot be read is skipped without
    // ending the listing.
    std::error_code kind;
    if (!PresetNameProblem(name) && entry->is_regular_file(kind)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end(), MenuOrder);
  return names;
}

PresetFailure PresetFiles::Load(const std::string& name, JoystickSets& sets) const {
  if (PresetNameProblem(name)) {
    return "There is no preset " + Quoted(name) + ".";
  }
  const std::filesystem::path path = PathOf(name);
  profile::FileText file;
  // Called for its error number, which tells a missing preset from an unreadable one.
  if (const int error = profile::ReadRegularFile(path, file); error != 0) {
    if (error == ENOENT) {
      return "There is no preset " + Quoted(name) + " in " + folder_.string() + ".";
    }
    return Failed("read", path, std::error_code(error, std::generic_category()));
  }
  profile::IniProfile ini(path);
  // Filled apart from the caller's sets, so none of their old values can show through.
  JoystickSets loaded;
  LoadJoystickSets(loaded, ini, "presets/" + path.filename().string());
  sets = loaded;
  return std::nullopt;
}

PresetFailure PresetFiles::Save(const std::string& name, const JoystickSets& sets) const {
  if (std::optional<std::string> problem = PresetNameProblem(name)) {
    return problem;
  }
  profile::IniProfile ini(PathOf(name));
  SaveJoystickSets(sets, ini);
  if (!ini.Commit()) {
    return ini.LastFailure();
  }
  return std::nullopt;
}

PresetFailure PresetFiles::Rename(const std::string& from, const std::string& to) const {
  if (std::optional<std::string> problem = PresetNameProblem(to)) {
    return problem;
  }
  std::error_code error;
  // Checked first because a rename replaces an existing file on POSIX systems.
  if (std::filesystem::exists(PathOf(to), error)) {
    return "There is a preset " + Quoted(to) + " already.";
  }
  std::filesystem::rename(PathOf(from), PathOf(to), error);
  if (error) {
    return Failed("rename", PathOf(from), error);
  }
  std::filesystem::remove(LockOf(from), error);  // the new name's comes with its next save
  return std::nullopt;
}

PresetFailure PresetFiles::Delete(const std::string& name) const {
  std::error_code error;
  // For a missing file remove returns false and sets no error, hence the substitute below.
  if (!std::filesystem::remove(PathOf(name), error) || error) {
    return Failed("delete", PathOf(name),
                  error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
  }
  // The result is ignored: a preset without a lock file is deleted just as well.
  std::filesystem::remove(LockOf(name), error);
  return std::nullopt;
}
