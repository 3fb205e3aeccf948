#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/several_joysticks.h"

// The presets: named mapping sets of the four joysticks, each a file NAME.ini of a folder with
// joystick 1's keys in its section "Sondrik" and those of joysticks 2 to 4 in "Sondrik Joystick
// 2" to "Sondrik Joystick 4", as win.ini holds them (LoadJoystickSets, SaveJoystickSets): a
// joystick whose section the file lacks sends nothing under the preset. The folder is read
// each time it is asked, so a preset copied in from elsewhere is there at the next look.

// Why name cannot be a preset's name, in a sentence for the user, or nullopt when it can: a name
// is a file's name, 1 to 64 characters (UTF-8 counted by characters), none of them a "/" or a
// control character, the first not a ".".
std::optional<std::string> PresetNameProblem(std::string_view name);

// What went wrong, said for the user; nullopt when nothing did.
using PresetFailure = std::optional<std::string>;

class PresetFiles {
 public:
  // $XDG_CONFIG_HOME/velvix/presets: beside win.ini, wherever the profile's rules put it.
  static std::filesystem::path DefaultFolder();

  explicit PresetFiles(std::filesystem::path folder = DefaultFolder());

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path PathOf(const std::string& name) const;

  // The presets the folder holds now, in menu order: alphabetical, letters of either case
  // together ("bass", "Drums", "lead"). Files that are no NAME.ini of a good name (a lock file,
  // a save's temporary file, a folder) are none; no folder, no presets.
  std::vector<std::string> Names() const;

  // Reads the preset into sets, every field of them; sets are untouched when it fails.
  PresetFailure Load(const std::string& name, JoystickSets& sets) const;
  // Writes sets as the preset name, a new file or in place of the old one, all or nothing (the
  // profile's atomic save, under the lock NAME.ini.lock beside it).
  PresetFailure Save(const std::string& name, const JoystickSets& sets) const;
  // Gives the preset from the name to; fails when to is taken.
  PresetFailure Rename(const std::string& from, const std::string& to) const;
  PresetFailure Delete(const std::string& name) const;

 private:
  std::filesystem::path LockOf(const std::string& name) const;

  std::filesystem::path folder_;
};
