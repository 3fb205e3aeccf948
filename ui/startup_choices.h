#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/mm/midi_out_system.h"
#include "platform/win/win_types.h"
#include "settings/preset_files.h"

// What a session script can ask of Velvix on its command line, beyond Qt's own options:
//   --output NAME   the "&Out" item to choose once the window shows
//   --start         "St&art" once the window shows (after the output)
//   --preset NAME   the preset to choose as the window is set up, after the settings are read
// Without them Velvix starts as always: "&None" checked and the joystick free.
struct StartupChoices {
  std::optional<std::string> Output;
  bool Start = false;
  std::optional<std::string> Preset = std::nullopt;
};

// Reads the command line into choices. Returns the exit status when Velvix is to end at once:
// after --help or --version (0), or a wrong option (2, with the usage on standard error).
std::optional<int> ReadStartupChoices(int argc, char** argv, StartupChoices& choices);

// The indexes in items of the Out items that name names. The name is the item's text as the menu
// shows it (without the "&" before its Alt letter) or as it is written, in any case: "none",
// "None" and "&None" all name "&None". An item whose whole text matches is the one item named;
// otherwise every item whose text starts with name, so that "FLUID Synth" names
// "FLUID Synth (1234):Synth input port (1234:0) 128:0" alone. A name of nothing but "&" names
// no item, as the empty name.
std::vector<int> OutItemsNamed(const std::vector<std::string>& items, const std::string& name);

// Before any window opens: the exit status when --output does not name one item of the Out menu
// that midi's devices make (OutItemTexts), 2 with a line on standard error that lists every item,
// or those it starts, as for a wrong option. Nothing is asked of midi without --output.
std::optional<int> CheckStartupOutput(const StartupChoices& choices, MidiOutSystem& midi);

// Before any window opens: the exit status when --preset names no preset of the folder, 2 with
// one line on standard error that lists the presets there are, as for a wrong option.
std::optional<int> CheckStartupPreset(const StartupChoices& choices, const PresetFiles& presets);

// Makes the choices on the main window as the user would from its menu: the Out item's command,
// then "St&art"'s, posted so that they run in the message loop once the window shows. A name
// that names no item (a device gone since CheckStartupOutput), or several, is reported on
// standard error with the items it could be, and "&None" stays checked.
void PostStartupChoices(win::HWND window, const StartupChoices& choices);
