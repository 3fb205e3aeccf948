#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/converter_state.h"
#include "core/mapping_set.h"
#include "core/several_joysticks.h"
#include "platform/mm/midi_out_system.h"
#include "platform/profile/profile.h"
#include "platform/win/accelerators.h"
#include "platform/win/window.h"
#include "settings/preset_files.h"
#include "settings/settings.h"

// The presets of the main window: the "P&resets" menu, its dialogs and keys, the preset
// buttons' steps, and the caption that names the chosen preset ("Velvix - Lead").
//
// The menu is filled each time it opens (WM_INITMENUPOPUP), from the folder as it is then: the
// presets by name, the chosen one checked and the first nine with Ctrl+1 to Ctrl+9, then
// "&Save As...", "&Rename..." and "&Delete..." for the checked one, and "Preset &Buttons...".
// Choosing a preset makes its mapping sets the ones in use, each joystick's (SwitchMappingSets,
// between two joystick messages since everything runs on the window's thread). The preset
// buttons are joystick 1's. What fails is said in a box
// owned by the window, or for a preset button's step, which comes while the user plays, in one
// line on standard error.
class PresetSelection {
 public:
  PresetSelection(ConverterState& state, FurtherJoysticks& further, MidiOutSystem& midi,
                  win::Window& window, PresetFiles files = PresetFiles());

  // The window's handlers of the menu's commands and of its popup opening.
  static win::ResponseTable<PresetSelection> Responses();

  // At set-up, after the mapping set is read: the presets' keys of win.ini, the preset buttons
  // given to the converter, the chosen preset checked (if it is still there) and named in the
  // caption.
  void Load(profile::Profile& profile);
  // As the window goes, after the output has closed: a hold layer in use gives way to the set it
  // stands in for, which is what win.ini keeps; then the presets' keys are written.
  void LeaveHoldLayer();
  void Save(profile::Profile& profile);

  // Makes the preset the mapping set in use; false, said in a box, when it cannot be read.
  bool Choose(const std::string& name);
  // A preset's item or Ctrl+1 to Ctrl+9: done, and true; false for any other command.
  bool ChosenByCommand(const win::Message& command);
  // What the preset buttons asked for since the last joystick message, done in order.
  void TakeSteps();

  // Ctrl+1 to Ctrl+9, the first nine presets of the folder.
  static std::vector<win::Accelerator> Accelerators();

  const std::string& Chosen() const { return settings_.Chosen; }

 private:
  // The set in use before the hold layer, and its preset's name.
  struct HeldLayer {
    JoystickSets sets;
    std::string chosen;
  };

  void PopupOpening(win::Message& message);
  void SaveAs(win::Message& message);
  void Rename(win::Message& message);
  void Delete(win::Message& message);
  void EditButtons(win::Message& message);

  // Loads and switches to the preset; the failure's text when it cannot.
  std::optional<std::string> Switch(const std::string& name);
  void Step(int by);
  void Hold();
  void LetGo();
  // The check mark's item, the caption and the items for the chosen preset.
  void ShowChosen();
  void Report(const std::string& failure) const;
  win::HMENU Popup() const;

  ConverterState& state_;
  FurtherJoysticks& further_;
  MidiOutSystem& midi_;
  win::Window& window_;
  const PresetFiles files_;
  PresetSettings settings_;
  std::vector<std::string> listed_;  // as the menu showed them last
  std::optional<HeldLayer> held_;
};
