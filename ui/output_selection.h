#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/converter_state.h"
#include "core/several_joysticks.h"
#include "platform/mm/midi_out_system.h"
#include "platform/win/window.h"

// The choice of MIDI output in the main window's "&Out" menu: the list of devices, the check
// mark, opening and closing the chosen device, and the reports of failed calls.
class OutputSelection {
 public:
  // The output opened goes to every joystick's state (SetOutput), and the close lets go of every
  // joystick's latched buttons.
  OutputSelection(ConverterState& state, FurtherJoysticks& further, MidiOutSystem& midi,
                  win::Window& window);

  // Appends the mapper and the devices to the "&Out" popup and sets OutMax.
  void BuildOutMenu();
  // Sets OutIndex (0 when above OutMax) and puts the check mark on its item alone.
  void SelectOutput(std::int16_t index);
  // Opens the device of OutIndex, closing the open one first.
  void OpenOutput();
  // Resets and closes the open device, once the latched buttons have sent their ups to it.
  void CloseOutput();
  // The Out index of a command, or -1 when the command is not an Out item.
  int OutIndexOf(const win::Message& command) const;

 private:
  win::HMENU OutPopup() const;
  void Report(MMRESULT code, const char* callName);

  ConverterState& state_;
  FurtherJoysticks& further_;
  MidiOutSystem& midi_;
  win::Window& window_;
};

// The texts of the "&Out" items by their index: "&None", the mapper, then each device, as the
// menu shows them. Velvix's own outputs, the virtual port and the built-in synth, have an Alt
// letter; an "&" in a device's name shows as itself.
std::vector<std::string> OutItemTexts(MidiOutSystem& midi);

// Shows a failed MIDI output call to the user: the system's text for the code, or "Unknown
// Error %04Xh", under the name of the call, with a stop icon.
void ReportMidiError(win::HWND owner, MidiOutSystem& midi, MMRESULT code, const char* callName);
// The text of a code that the system has none for: "Unknown Error %04Xh" (0x3A: "003Ah").
std::string UnknownErrorText(MMRESULT code);
