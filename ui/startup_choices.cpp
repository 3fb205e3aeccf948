#include "ui/startup_choices.h"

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
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
    }
    shown += text[i];
  }
  return shown;
}

std::string Comparable(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

std::string Listed(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) {
    if (!item.empty()) {
      list += (list.empty() ? "" : ", ") + Shown(item);
    }
  }
  return list;
}

void ReportNoSuchOutput(const std::string& name, const std::vector<std::string>& items) {
  std::fprintf(stderr, "velvix: --output %s: the Out menu has no such item; it has: %s\n",
               name.c_str(), Listed(items).c_str());
}

// What --help says after the options, laid out as Qt lays out the options.
constexpr const char* kHelpEpilogue =
    "Environment:\n"
    "  VELVIX_VIRTUAL_JOYSTICK=PATH  A virtual joystick as joystick 1, moved by\n"
    "                                the lines \"X Y BUTTONS ...\" written to PATH,\n"
    "                                a FIFO or a file.\n"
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
       {{"start"}, "Chooses Start once the window shows, after the output.", ""}},
      kHelpEpilogue);
  if (const std::optional<int> status = commandLine.Parse(argc, argv)) {
    return status;
  }
  if (commandLine.IsSet("output")) {
    choices.Output = commandLine.Value("output");
  }
  choices.Start = commandLine.IsSet("start");
  return std::nullopt;
}

int MatchOutItem(const std::vector<std::string>& items, const std::string& name) {
  const std::string wanted = Comparable(name);
  int startsSo = -1;
  int starting = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The text as the menu shows it, or as it is written.
    const std::string shown = Comparable(Shown(items[i]));
    const std::string written = Comparable(items[i]);
    if (shown.empty()) {
      continue;  // a separator
    }
    if (wanted == shown || wanted == written) {
      return static_cast<int>(i);
    }
    if (!wanted.empty() && (shown.compare(0, wanted.size(), wanted) == 0 ||
                            written.compare(0, wanted.size(), wanted) == 0)) {
      startsSo = static_cast<int>(i);
      ++starting;
    }
  }
  return starting == 1 ? startsSo : -1;
}

std::optional<int> CheckStartupOutput(const StartupChoices& choices, MidiOutSystem& midi) {
  if (!choices.Output) {
    return std::nullopt;
  }
  const std::vector<std::string> items = OutItemTexts(midi);
  if (MatchOutItem(items, *choices.Output) >= 0) {
    return std::nullopt;
  }
  ReportNoSuchOutput(*choices.Output, items);
  return 2;
}

void PostStartupChoices(win::HWND window, const StartupChoices& choices) {
  if (choices.Output) {
    const win::HMENU out = win::GetSubMenu(win::GetMenu(window), 0);
    std::vector<std::string> items;
    for (int position = 0; position < win::GetMenuItemCount(out); ++position) {
      items.push_back(win::GetMenuString(out, position));
    }
    const int match = MatchOutItem(items, *choices.Output);
    if (match >= 0) {
      win::PostMessage(window, win::WM_COMMAND, win::GetMenuItemID(out, match), 0);
    } else {
      ReportNoSuchOutput(*choices.Output, items);
    }
  }
  if (choices.Start) {
    win::PostMessage(window, win::WM_COMMAND, kCommandStart, 0);
  }
}
