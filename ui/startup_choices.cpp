/*
 * Reads the start-up options, checks the names they give, and later turns the output and Start
 * into posted menu commands. OneOutItemNamed serves both the early check and the later choice, so
 * a name is judged by one rule both times. The check works on texts made from the MIDI devices,
 * the choice on the window's real menu, and the two may differ if a device came or went between
 * them. A number returned is an exit status; an empty optional means that the start goes on.
 */
#include "ui/startup_choices.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/win/command_line.h"
#include "platform/win/menu.h"
#include "platform/win/window.h"
#include "ui/output_selection.h"
#include "ui/resource_ids.h"

namespace {

// The text as the menu shows it: without its "&" marks ("&&" shows one "&").
std::string Shown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The character after a mark is copied without being looked at, so "St&art" gives "Start" and
    // "&&" gives "&". A single "&" at the very end has nothing to mark and stays.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
    }
    shown += text[i];
  }
  return shown;
}

// Folds case for comparing. The cast to unsigned char is needed because std::tolower is undefined
// for negative values, which bytes above 127 have where char is signed.
std::string Comparable(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

// The items at indexes, as the menu shows them, separated by commas.
std::string Listed(const std::vector<std::string>& items, const std::vector<int>& indexes) {
  std::string list;
  for (const int index : indexes) {
    list += (list.empty() ? "" : ", ") + Shown(items[static_cast<std::size_t>(index)]);
  }
  return list;
}

// Every item but the separators.
std::vector<int> AllItems(const std::vector<std::string>& items) {
  std::vector<int> all;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The index kept counts the separators too, so it still fits items.
    if (!items[i].empty()) {
      all.push_back(static_cast<int>(i));
    }
  }
  return all;
}

// The one item of items that name names, or -1 once standard error says that it names none (with
// every item) or several (with those).
int OneOutItemNamed(const std::vector<std::string>& items, const std::string& name) {
  const std::vector<int> named = OutItemsNamed(items, name);
  // A name that fits several items is refused rather than given to the first of them.
  if (named.size() == 1) {
    return named.front();
  }
  if (named.empty()) {
    std::fprintf(stderr, "velvix: --output %s: the Out menu has no such item; it has: %s\n",
                 name.c_str(), Listed(items, AllItems(items)).c_str());
  } else {
    std::fprintf(stderr, "velvix: --output %s: several items of the Out menu start with it: %s\n",
                 name.c_str(), Listed(items, named).c_str());
  }
  return -1;
}

// What --help says after the options, laid out as Qt lays out the options.
constexpr const char* kHelpEpilogue =
    "Environment:\n"
    "  VELVIX_VIRTUAL_JOYSTICK=PATH[:PATH...]\n"
    "                                Virtual joysticks, joysticks 1 to 4 in order,\n"
    "                                each moved by the lines \"X Y BUTTONS ...\"\n"
    "                                written to its PATH, a FIFO or a file.\n"
    "  VELVIX_SOUNDFONT=PATH         The SoundFont of the built-in synth, whatever\n"
    "                                its settings say (by default\n"
    "                                /usr/share/sounds/sf2/default-GM.sf2).\n"
    "  VELVIX_SYNTH_AUDIO=DRIVER     The built-in synth's audio driver: jack,\n"
    "                                pulseaudio, alsa ...; file:PATH.wav records\n"
    "                                to a WAV file, as where there is no sound.\n"
    "  VELVIX_MIDI_API=alsa|jack     Only the ALSA sequencer, or only a running\n"
    "                                JACK server.\n"
    "\n"
    "The manual page tells the rest: man velvix (from a clone: tools/man).\n";

}  // namespace

std::optional<int> ReadStartupChoices(int argc, char** argv, StartupChoices& choices) {
  win::CommandLine commandLine(
      "velvix", VELVIX_VERSION, "Velvix: a joystick or gamepad as a MIDI controller.",
      {{{"output"},
        "Chooses the Out menu's item <name> once the window shows, as a click on it does. Its "
        "Alt marks (&) and case do not count; a name that starts only one item is enough.",
        "name"},
       {{"start"}, "Chooses Start once the window shows, after the output.", ""},
       {{"preset"},
        "Chooses the preset <name>, the file velvix/presets/<name>.ini beside win.ini, as "
        "Velvix starts, as its item in the Presets menu does.",
        "name"}},
      kHelpEpilogue);
  // With a status, choices is left as it was.
  if (const std::optional<int> status = commandLine.Parse(argc, argv)) {
    return status;
  }
  // A field stays empty unless its option was given, and that is what the checks and
  // PostStartupChoices take as nothing asked.
  if (commandLine.IsSet("output")) {
    choices.Output = commandLine.Value("output");
  }
  choices.Start = commandLine.IsSet("start");
  if (commandLine.IsSet("preset")) {
    choices.Preset = commandLine.Value("preset");
  }
  return std::nullopt;
}

// A preset must be named in full and in its own case, unlike an Out item, where a beginning is
// enough.
std::optional<int> CheckStartupPreset(const StartupChoices& choices, const PresetFiles& presets) {
  if (!choices.Preset) {
    return std::nullopt;
  }
  const std::vector<std::string> names = presets.Names();
  if (std::find(names.begin(), names.end(), *choices.Preset) != names.end()) {
    return std::nullopt;
  }
  std::string there;
  for (const std::string& name : names) {
    there += (there.empty() ? "" : ", ") + name;
  }
  // The strings joined here live until the whole call is over, so the pointers from c_str() hold
  // while it prints.
  std::fprintf(stderr, "velvix: --preset %s: no such preset; %s\n", choices.Preset->c_str(),
               names.empty() ? (presets.Folder().string() + " holds none").c_str()
                             : ("the presets are: " + there).c_str());
  return 2;
}

std::vector<int> OutItemsNamed(const std::vector<std::string>& items, const std::string& name) {
  // Nothing but Alt marks names nothing, as the empty name does: the marks do not count.
  if (name.find_first_not_of('&') == std::string::npos) {
    return {};
  }
  // Marks in the name are kept: "&none" meets the item "&None" as written, "none" meets it as
  // shown.
  const std::string wanted = Comparable(name);
  std::vector<int> starting;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The text as the menu shows it, or as it is written.
    const std::string shown = Comparable(Shown(items[i]));
    const std::string written = Comparable(items[i]);
    if (shown.empty()) {
      continue;  // a separator
    }
    // A whole match wins over beginnings already gathered. With "Synth 10" listed before "Synth
    // 1", the name "synth 1" first gathers the former, then returns the latter alone.
    if (wanted == shown || wanted == written) {
      return {static_cast<int>(i)};
    }
    if (shown.starts_with(wanted) || written.starts_with(wanted)) {
      starting.push_back(static_cast<int>(i));
    }
  }
  return starting;
}

std::optional<int> CheckStartupOutput(const StartupChoices& choices, MidiOutSystem& midi) {
  if (!choices.Output) {
    return std::nullopt;
  }
  // Only whether one item was found counts here. The index is dropped, because the menu may be
  // built from other devices by then and PostStartupChoices looks the name up again.
  if (OneOutItemNamed(OutItemTexts(midi), *choices.Output) >= 0) {
    return std::nullopt;
  }
  return 2;
}

void PostStartupChoices(win::HWND window, const StartupChoices& choices) {
  if (choices.Output) {
    const win::HMENU out = win::GetSubMenu(win::GetMenu(window), 0);
    std::vector<std::string> items;
    // One text is taken for each position, separators included, so that an index in items is also
    // the position GetMenuItemID is asked for.
    for (int position = 0; position < win::GetMenuItemCount(out); ++position) {
      items.push_back(win::GetMenuString(out, position));
    }
    const int match = OneOutItemNamed(items, *choices.Output);
    if (match >= 0) {
      win::PostMessage(window, win::WM_COMMAND, win::GetMenuItemID(out, match), 0);
    }
  }
  // Posted after the output's command, so the message loop meets that one first, and posted even
  // when the name found no item.
  if (choices.Start) {
    win::PostMessage(window, win::WM_COMMAND, kCommandStart, 0);
  }
}
