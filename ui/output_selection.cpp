#include "ui/output_selection.h"

#include <algorithm>
#include <cstdio>

#include "platform/win/menu.h"
#include "platform/win/message_box.h"
#include "platform/win/wait_cursor.h"
#include "ui/resource_ids.h"

namespace {

std::uint16_t OutCommand(int index) {
  return static_cast<std::uint16_t>(kCommandOutNone + index);
}

}  // namespace

OutputSelection::OutputSelection(ConverterState& state, MidiOutSystem& midi, win::Window& window)
    : state_(state), midi_(midi), window_(window) {}

win::HMENU OutputSelection::OutPopup() const {
  return win::GetSubMenu(win::GetMenu(window_.Handle()), 0);
}

void OutputSelection::BuildOutMenu() {
  const win::HMENU popup = OutPopup();
  // With more devices the Out items would reach the Start command.
  const int devices = std::min<int>(midi_.midiOutGetNumDevs(), kMaxListedDevices);
  state_.OutMax = static_cast<std::int16_t>(devices + 1);
  for (int id = -1; id < devices; ++id) {
    MIDIOUTCAPS caps;
    const auto deviceId = static_cast<std::uint16_t>(id);
    if (midi_.midiOutGetDevCaps(deviceId, caps) != MMSYSERR_NOERROR) {
      caps.szPname = id < 0 ? "MIDI mapper" : "MIDI output " + std::to_string(id + 1);
    }
    if (popup != 0) {
      win::AppendMenu(popup, win::MF_STRING, OutCommand(id + 2), caps.szPname);
    }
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
    Report(result, "midiOutOpen");
  }
}

void OutputSelection::CloseOutput() {
  if (state_.MidiOut == 0) {
    return;
  }
  // The handle is kept while a report is on screen, and forgotten whatever the close gave.
  const MMRESULT reset = midi_.midiOutReset(state_.MidiOut);
  if (reset != MMSYSERR_NOERROR) {
    Report(reset, "midiOutReset");
  }
  const MMRESULT close = midi_.midiOutClose(state_.MidiOut);
  if (close != MMSYSERR_NOERROR) {
    Report(close, "midiOutClose");
  }
  state_.MidiOut = 0;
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
    char unknown[32];
    std::snprintf(unknown, sizeof unknown, "Unknown Error %04Xh", code);
    text = unknown;
  }
  win::MessageBox(owner, text, callName, win::MB_ICONSTOP | win::MB_OK);
}
