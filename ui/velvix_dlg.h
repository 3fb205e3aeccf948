#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/converter_state.h"
#include "devices/joystick_capture.h"
#include "devices/mm_system.h"
#include "devices/output_selection.h"
#include "platform/profile/profile.h"
#include "platform/win/dialog_window.h"
#include "ui/display_text.h"

// The main window: a small strip that shows the value last sent on each axis, under the menu
// bar. It holds the whole converter for the run, is the window joystick 1 is captured to, and
// routes every menu command and joystick event to its operation.
class VelvixDlg : public win::DialogWindow, public ConverterState {
 public:
  VelvixDlg(MmSystem& mm, profile::Profile& profile);
  // Releases the joystick, closes the output and saves the settings while the window exists.
  ~VelvixDlg() override;

  // Settings.
  void LoadSettings();
  void SaveSettings();

  // MIDI output selection.
  void BuildOutMenu() { outputs_.BuildOutMenu(); }
  void SelectOutput(std::int16_t index) { outputs_.SelectOutput(index); }
  void OpenOutput() { outputs_.OpenOutput(); }
  void CloseOutput() { outputs_.CloseOutput(); }

  // Joystick capture, the handlers of "St&art" and "Sto&p".
  void StartCapture(win::Message& message) { capture_.StartCapture(message); }
  void StopCapture(win::Message& message) { capture_.StopCapture(message); }

  // The "&Sett." dialogs: each changes its values in place when the user confirms with OK.
  void EditMoveMsg(MoveMsg& mapping, const std::string& title);
  void EditButtonMsg(ButtonMsg& mapping, const std::string& title);
  // The threshold and period; a running capture is restarted on every OK.
  void EditResolution(win::Message& message);

  // "&Joystick Panel": starts the system's joystick settings.
  void OpenJoystickPanel(win::Message& message);

  // "&More Controls...": the extra controls of joystick 1, each mapping edited in place when the
  // user confirms with OK. Nothing opens when the joystick's capabilities cannot be read.
  void EditMoreControls(win::Message& message);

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
  void EvJoyZMove(win::Message& message);
  void EvJoyRMove(win::Message& message);
  void EvJoyUMove(win::Message& message);
  void EvJoyVMove(win::Message& message);
  void EvJoyAxisMove(win::Message& message, std::size_t axis);
  void EvJoyMoreButtonDown(win::Message& message);
  void EvJoyMoreButtonUp(win::Message& message);
  void Watch(const win::Message& message);

  MmSystem& mm_;
  profile::Profile& profile_;
  DisplayText xDisplay_;
  DisplayText yDisplay_;
  OutputSelection outputs_;
  JoystickCapture capture_;
  // While "&More Controls..." runs: what it is to hear of the joystick.
  std::function<void(const win::Message&)> watch_;
};
