#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/converter_state.h"
#include "core/several_joysticks.h"
#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"
#include "platform/mm/synth_system.h"
#include "platform/profile/profile.h"
#include "platform/win/dialog_window.h"
#include "ui/dialog_capture.h"
#include "ui/display_text.h"
#include "ui/joystick_capture.h"
#include "ui/output_selection.h"
#include "ui/preset_selection.h"

// The main window: a small strip that shows the value last sent on each axis, under the menu
// bar. It holds the whole converter for the run, is the window joysticks 1 to 4 are captured
// to, and routes every menu command and joystick event to its operation: joystick 1's with the
// window's own state, the X and Y strip its alone; those of joysticks 2 to 4 with theirs.
class VelvixDlg : public win::DialogWindow, public ConverterState {
 public:
  VelvixDlg(MidiOutSystem& midi, JoystickSystem& joystick, SynthSystem& synth,
            profile::Profile& profile);
  // Releases the joystick, closes the output and saves the settings while the window exists.
  ~VelvixDlg() override;

  // The "&Sett." dialogs change their values in place when the user confirms with OK.
  // The threshold and period; a running capture is restarted on every OK.
  void EditResolution(win::Message& message);

  // "&Joystick Panel": starts the system's joystick settings.
  void OpenJoystickPanel(win::Message& message);

  // "&More Controls...": the extra controls of each joystick connected, each mapping edited in
  // place when the user confirms with OK. Nothing opens when joystick 1's capabilities cannot be
  // read.
  void EditMoreControls(win::Message& message);

  // "&Curves and Ranges...": the shapes of joystick 1's axes, applied when the user confirms
  // with OK. Nothing opens when the joystick's capabilities cannot be read.
  void EditCurves(win::Message& message);

  // "Built-in &Synth...": the built-in synth's sound, which the synth takes at once on OK.
  void EditBuiltInSynth(win::Message& message);

  // The preset to choose as the window is set up, after the settings are read (--preset).
  void StartWithPreset(std::string name) { startPreset_ = std::move(name); }
  // The preset checked in "P&resets", empty for none.
  const std::string& ChosenPreset() const { return presets_.Chosen(); }

 protected:
  std::string GetClassName() override;
  void GetWindowClass(win::WndClass& wndClass) override;
  void SetupWindow() override;

 private:
  static win::ResponseTable<VelvixDlg> Responses();
  void CmCommand(win::Message& message);
  // The four mapping commands of the "&Sett." menu.
  void EditXAxis(win::Message& message);
  void EditYAxis(win::Message& message);
  void EditButtonA(win::Message& message);
  void EditButtonB(win::Message& message);
  void EvJoyMove(win::Message& message);
  void EvJoyButtonDown(win::Message& message);
  void EvJoyButtonUp(win::Message& message);
  // MM_JOY1ZMOVE to MM_JOY1VMOVE: the further axis Axis (0 for Z).
  template <std::size_t Axis>
  void EvJoyAxisMove(win::Message& message);
  void EvJoyMoreButtonDown(win::Message& message);
  void EvJoyMoreButtonUp(win::Message& message);
  // Every message of joysticks 2 to 4, by SplitJoyMessage, to that joystick's state.
  void EvFurtherJoy(win::Message& message);
  static win::ResponseTable<VelvixDlg> FurtherJoyResponses();
  // A captured joystick's device went (DBT_DEVICEREMOVECOMPLETE, lParam the joystick): its held
  // buttons the driver let go; its latched ones are let go here.
  void EvDeviceChange(win::Message& message);
  void Watch(const win::Message& message);
  // How a dialog that hears the joysticks joyIds captures them: itself while the main window
  // does not.
  DialogCapture::Settings OwnCapture(std::vector<std::uint16_t> joyIds);

  MidiOutSystem& midi_;
  JoystickSystem& joystick_;
  // Joysticks 2 to 4; before everything that works on them.
  FurtherJoysticks further_ = MakeFurtherJoysticks();
  SynthSystem& synth_;
  profile::Profile& profile_;
  SynthSound synthSound_;  // kept between runs beside the converter's settings
  DisplayText xDisplay_;
  DisplayText yDisplay_;
  OutputSelection outputs_;
  JoystickCapture capture_;
  PresetSelection presets_;
  std::optional<std::string> startPreset_;
  // While "&More Controls..." or "&Curves and Ranges..." runs: what it is to hear of the
  // joystick.
  std::function<void(const win::Message&)> watch_;
  // The lParam of the last MM_JOY1MOVE: where X and Y stand while captured, since a capture
  // starts with a move from where they stand.
  std::optional<std::uint32_t> lastMove_;
};
