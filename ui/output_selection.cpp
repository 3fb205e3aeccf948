#include "ui/output_selection.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/button_presses.h"
#include "platform/win/menu.h"
#include "platform/win/message_box.h"
#include "platform/win/wait_cursor.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

namespace {

std::uint16_t OutCommand(int index) {
  return static_cast<std::uint16_t>(kCommandOutNone + index);
}

// Velvix's own outputs by the names the driver gives them, with an Alt letter each ("&None" has
// N); a name given elsewhere (--output, the documents) stays the name the menu shows.
constexpr std::pair<const char*, const char*> kOwnOutputs[] = {
    {"Virtual port (Velvix)", "&Virtual port (Velvix)"},
    {"Built-in synth (FluidSynth)", "&Built-in synth (FluidSynth)"},
};

// A device's item: its name as the MIDI system gives it, an "&" in it shown as itself.
std::string DeviceItem(const std::string& name) {
  for (const auto& [own, item] : kOwnOutputs) {
    if (name == own) {
      return item;
    }
  }
  std::string item;
  for (const char c : name) {
    item += c == '&' ? "&&" : std::string(1, c);
  }
  return item;
}

// "&None", as the menu template has it.
std::string NoneItem() {
  for (const win::MenuItemTemplate& item : MainMenu().Items.front().Items) {
    if (item.Id == kCommandOutNone) {
      return item.Text;
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> OutItemTexts(MidiOutSystem& midi) {
  std::vector<std::string> items = {NoneItem()};
  // With more devices the Out items would reach the Start command.
  const int devices = std::min<int>(midi.midiOutGetNumDevs(), kMaxListedDevices);
  for (int id = -1; id < devices; ++id) {
    MIDIOUTCAPS caps;
    if (midi.midiOutGetDevCaps(static_cast<std::uint16_t>(id), caps) != MMSYSERR_NOERROR) {
      caps.szPname = id < 0 ? "MIDI mapper" : "MIDI output " + std::to_string(id + 1);
    }
    items.push_back(DeviceItem(caps.szPname));
  }
  return items;
}

OutputSelection::OutputSelection(ConverterState& state, FurtherJoysticks& further,
                                 MidiOutSystem& midi, win::Window& window)
    : state_(state), further_(further), midi_(midi), window_(window) {}

win::HMENU OutputSelection::OutPopup() const {
  return win::GetSubMenu(win::GetMenu(window_.Handle()), 0);
}

void OutputSelection::BuildOutMenu() {
  const win::HMENU popup = OutPopup();
  const std::vector<std::string> items = OutItemTexts(midi_);
  state_.OutMax = static_cast<std::int16_t>(items.size() - 1);
  for (std::size_t index = 1; popup != 0 && index < items.size(); ++index) {
    win::AppendMenu(popup, win::MF_STRING, OutCommand(static_cast<int>(index)), items[index]);
  }
}

void OutputSelection::SelectOutput(std::int16_t index) {
  if (index > state_.OutMax) {
    index = 0;
  }
  state_.OutIndex = index;
  const win::HMENU popup = OutPopup();
  if (popup == 0) {
    return;
  }
  for (int i = 0; i <= state_.OutMax; ++i) {
    win::CheckMenuItem(
        popup, OutCommand(i),
        win::MF_BYCOMMAND | (i == state_.OutIndex ? win::MF_CHECKED : win::MF_UNCHECKED));
  }
}

void OutputSelection::OpenOutput() {
  if (state_.MidiOut != 0) {
    CloseOutput();
  }
  if (state_.OutIndex < 1) {
    return;
  }
  const auto deviceId = static_cast<std::uint16_t>(state_.OutIndex - 2);  // 1 is the mapper
  const MMRESULT result = [&] {
    // An open can take a moment (the built-in synth loads its SoundFont); the report of a
    // failure comes after it, under the usual cursor.
    const win::WaitCursor busy;
    return midi_.midiOutOpen(&state_.MidiOut, deviceId, 0, 0, CALLBACK_NULL);
  }();
  if (result != MMSYSERR_NOERROR) {
    state_.MidiOut = 0;
  }
  SetOutput(state_, further_, state_.MidiOut);
  if (result != MMSYSERR_NOERROR) {
    Report(result, "midiOutOpen");
  }
}

void OutputSelection::CloseOutput() {
  if (state_.MidiOut == 0) {
    return;
  }
  // A latched note ends with its own Note Off first, and the latch with it, on every joystick.
  ReleaseEveryLatch(state_, further_, midi_);
  // The handle is kept while a report is on screen, and forgotten whatever the close gave.
  const MMRESULT reset = midi_.midiOutReset(state_.MidiOut);
  if (reset != MMSYSERR_NOERROR) {
    Report(reset, "midiOutReset");
  }
  const MMRESULT close = midi_.midiOutClose(state_.MidiOut);
  if (close != MMSYSERR_NOERROR) {
    Report(close, "midiOutClose");
  }
  SetOutput(state_, further_, 0);
}

int OutputSelection::OutIndexOf(const win::Message& command) const {
  if (command.LParam != 0) {
    return -1;  // not from the menu
  }
  const auto index = static_cast<std::int16_t>(command.WParam - kCommandOutNone);
  return index >= 0 && index <= state_.OutMax ? index : -1;
}

void OutputSelection::Report(MMRESULT code, const char* callName) {
  ReportMidiError(window_.Handle(), midi_, code, callName);
}

void ReportMidiError(win::HWND owner, MidiOutSystem& midi, MMRESULT code, const char* callName) {
  std::string text;
  if (midi.midiOutGetErrorText(code, text) != MMSYSERR_NOERROR) {
    text = UnknownErrorText(code);
  }
  win::MessageBox(owner, text, callName, win::MB_ICONSTOP | win::MB_OK);
}

std::string UnknownErrorText(MMRESULT code) {
  char unknown[32];
  std::snprintf(unknown, sizeof unknown, "Unknown Error %04Xh", code);
  return unknown;
}
