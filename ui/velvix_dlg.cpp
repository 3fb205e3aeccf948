/*
 * Ties the converter's state to the window: commands and joystick messages arrive through the
 * response table, and each handler passes them to the output selection, the capture, a dialog or a
 * conversion function. Those parts work on this one object, which is both window and
 * ConverterState. Settings are loaded in SetupWindow and saved in the destructor. While the extra
 * controls are edited, some joystick messages are also passed on to that dialog.
 */
#include "ui/velvix_dlg.h"

#include "core/joystick_events.h"
#include "devices/command_ids.h"
#include "platform/win/application.h"
#include "platform/win/program_launch.h"
#include "settings/settings.h"
#include "ui/extra_control_list.h"
#include "ui/icon_resource.h"
#include "ui/mapping_dialogs.h"
#include "ui/more_controls_dialog.h"
#include "ui/resolution_dialog.h"
#include "ui/resources.h"

namespace {

constexpr unsigned kDisplayTextLength = 10;

}  // namespace

VelvixDlg::VelvixDlg(MmSystem& mm, profile::Profile& profile)
    : win::DialogWindow(MainWindowTemplate()),
      mm_(mm),
      profile_(profile),
      xDisplay_(this, 101, kDisplayTextLength),
      yDisplay_(this, 102, kDisplayTextLength),
      outputs_(*this, mm, *this),
      capture_(*this, mm, *this) {
  // The converter state reaches the displays through these pointers; they point to members, so
  // they hold as long as the window object does.
  XText = &xDisplay_;
  YText = &yDisplay_;
  Respond(*this, Responses());
}

// The order matters: the joystick is released before the output its events are converted for is
// closed, and the settings are saved last, while the state is still whole.
VelvixDlg::~VelvixDlg() {
  capture_.ReleaseAtDestruction();
  CloseOutput();
  SaveSettings();
}

// WM_COMMAND has an entry of its own, so CmCommand sees each command first; the EvCommand entries
// are reached through its DispatchCommand call.
win::ResponseTable<VelvixDlg> VelvixDlg::Responses() {
  using win::EvCommand;
  using win::EvMessage;
  static constexpr win::ResponseEntry<VelvixDlg> table[] = {
      EvMessage(win::WM_COMMAND, &VelvixDlg::CmCommand),
      EvMessage(MM_JOY1MOVE, &VelvixDlg::EvJoyMove),
      EvMessage(MM_JOY1BUTTONDOWN, &VelvixDlg::EvJoyButtonDown),
      EvMessage(MM_JOY1BUTTONUP, &VelvixDlg::EvJoyButtonUp),
      EvMessage(MM_JOY1ZMOVE, &VelvixDlg::EvJoyZMove),
      EvMessage(MM_JOY1RMOVE, &VelvixDlg::EvJoyRMove),
      EvMessage(MM_JOY1UMOVE, &VelvixDlg::EvJoyUMove),
      EvMessage(MM_JOY1VMOVE, &VelvixDlg::EvJoyVMove),
      EvMessage(MM_JOY1MOREBUTTONDOWN, &VelvixDlg::EvJoyMoreButtonDown),
      EvMessage(MM_JOY1MOREBUTTONUP, &VelvixDlg::EvJoyMoreButtonUp),
      EvCommand(kCommandStart, &VelvixDlg::StartCapture),
      EvCommand(kCommandStop, &VelvixDlg::StopCapture),
      EvCommand(kCommandResolution, &VelvixDlg::EditResolution),
      EvCommand(kCommandXAxis, &VelvixDlg::EditXAxis),
      EvCommand(kCommandYAxis, &VelvixDlg::EditYAxis),
      EvCommand(kCommandButtonA, &VelvixDlg::EditButtonA),
      EvCommand(kCommandButtonB, &VelvixDlg::EditButtonB),
      EvCommand(kCommandJoystickPanel, &VelvixDlg::OpenJoystickPanel),
      EvCommand(kCommandMoreControls, &VelvixDlg::EditMoreControls),
  };
  return table;
}

std::string VelvixDlg::GetClassName() {
  return "VelvixDlg";
}

void VelvixDlg::GetWindowClass(win::WndClass& wndClass) {
  // The base fills the class first, so that the icon set next is not overwritten.
  win::DialogWindow::GetWindowClass(wndClass);
  wndClass.Icon = win::LoadIcon(win::ProgramInstance(), VelvixIcon());
}

// The base sets up the window before the menu is built on it. Item 0 is only selected here,
// without the OpenOutput that follows a click on an Out item.
void VelvixDlg::SetupWindow() {
  win::DialogWindow::SetupWindow();
  LoadSettings();
  BuildOutMenu();
  SelectOutput(0);
}

// The leading "::" in the body names the free function; without it the name would find this
// member, which takes no arguments. The two mapping editors below do the same.
void VelvixDlg::LoadSettings() {
  ::LoadSettings(*this, profile_);
}

void VelvixDlg::SaveSettings() {
  ::SaveSettings(*this, profile_);
}

void VelvixDlg::EditMoveMsg(MoveMsg& mapping, const std::string& title) {
  ::EditMoveMsg(this, mapping, title);
}

void VelvixDlg::EditButtonMsg(ButtonMsg& mapping, const std::string& title) {
  ::EditButtonMsg(this, mapping, title);
}

void VelvixDlg::EditXAxis(win::Message&) {
  EditMoveMsg(XMove, "X Axis");
}

void VelvixDlg::EditYAxis(win::Message&) {
  EditMoveMsg(YMove, "Y Axis");
}

void VelvixDlg::EditButtonA(win::Message&) {
  EditButtonMsg(AButton, "A Button");
}

void VelvixDlg::EditButtonB(win::Message&) {
  EditButtonMsg(BButton, "B Button");
}

void VelvixDlg::EditResolution(win::Message& message) {
  JOYCAPS caps;
  if (mm_.joyGetDevCaps(JOYSTICKID1, caps) != MMSYSERR_NOERROR) {
    return;  // no joystick to set up: nothing opens
  }
  // The dialog works on this text copy, so Cancel leaves Threshold and Period as they were.
  ResolutionContents contents = ContentsOf(Threshold, Period);
  ResolutionDialog dialog(this, contents, caps.wPeriodMin, caps.wPeriodMax);
  if (dialog.Execute() != win::IDOK) {
    return;
  }
  ReadBack(contents, Threshold, Period);
  if (Capturing) {
    // Captured again with the new values, also when they did not change.
    StopCapture(message);
    StartCapture(message);
  }
}

void VelvixDlg::EditMoreControls(win::Message&) {
  JOYCAPS caps;
  if (mm_.joyGetDevCaps(JOYSTICKID1, caps) != MMSYSERR_NOERROR) {
    return;  // no joystick to find the controls of: nothing opens
  }
  // Edited as a copy, so that Cancel changes nothing.
  ExtraControls edited = Extra;
  MoreControlsDialog::OwnCapture capture;
  // With a capture running, the events already reach this window and are passed on through watch_.
  // Otherwise the dialog is given what it needs to capture the joystick itself.
  if (!Capturing) {
    capture = {.mm = &mm_, .period = Period, .threshold = Threshold};
  }
  MoreControlsDialog dialog(this, ExtraControlsOf(caps), edited, capture);
  watch_ = [&dialog](const win::Message& message) { dialog.Seen(message); };
  const int result = dialog.Run();
  // The function refers to the local dialog, so it has to be cleared before that dialog is
  // destroyed.
  watch_ = nullptr;
  if (result == win::IDOK) {
    // The mappings only: the last messages sent went on while the dialog was open.
    Extra.Axes = edited.Axes;
    Extra.Buttons = edited.Buttons;
    Extra.Hat = edited.Hat;
  }
}

void VelvixDlg::OpenJoystickPanel(win::Message&) {
  win::WinExec("control joystick.cpl", win::SW_SHOW);
}

// The Out items come first, and only from the menu; every other command goes to the table.
void VelvixDlg::CmCommand(win::Message& message) {
  // Negative for a command that is not an Out item.
  const int index = outputs_.OutIndexOf(message);
  if (index >= 0) {
    SelectOutput(static_cast<std::int16_t>(index));
    OpenOutput();
    message.Result = 0;
    return;
  }
  DispatchCommand(message);
}

// Not passed to Watch, and neither are the button releases: the dialog hears only of presses and
// of the extra axes.
void VelvixDlg::EvJoyMove(win::Message& message) {
  message.Result = OnJoyMove(*this, mm_, message.LParam);
}

void VelvixDlg::EvJoyButtonDown(win::Message& message) {
  message.Result = OnJoyButtonDown(*this, mm_, message.WParam);
  Watch(message);
}

void VelvixDlg::EvJoyButtonUp(win::Message& message) {
  message.Result = OnJoyButtonUp(*this, mm_, message.WParam);
}

// The four extra axes are numbered in the order Z, R, U, V, from 0 to 3.
void VelvixDlg::EvJoyZMove(win::Message& message) {
  EvJoyAxisMove(message, 0);
}

void VelvixDlg::EvJoyRMove(win::Message& message) {
  EvJoyAxisMove(message, 1);
}

void VelvixDlg::EvJoyUMove(win::Message& message) {
  EvJoyAxisMove(message, 2);
}

void VelvixDlg::EvJoyVMove(win::Message& message) {
  EvJoyAxisMove(message, 3);
}

void VelvixDlg::EvJoyAxisMove(win::Message& message, std::size_t axis) {
  message.Result = OnJoyAxisMove(*this, mm_, axis, message.LParam);
  Watch(message);
}

void VelvixDlg::EvJoyMoreButtonDown(win::Message& message) {
  message.Result = OnJoyMoreButtonDown(*this, mm_, message.WParam);
  Watch(message);
}

void VelvixDlg::EvJoyMoreButtonUp(win::Message& message) {
  message.Result = OnJoyMoreButtonUp(*this, mm_, message.WParam);
}

// Converted first, as every event is while a dialog is open, then shown to the dialog that
// looks for the control touched.
void VelvixDlg::Watch(const win::Message& message) {
  // Empty except while EditMoreControls runs its dialog; calling an empty std::function would
  // throw.
  if (watch_) {
    watch_(message);
  }
}
