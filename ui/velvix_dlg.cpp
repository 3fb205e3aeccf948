#include "ui/velvix_dlg.h"

#include "core/joystick_events.h"
#include "devices/command_ids.h"
#include "platform/win/application.h"
#include "platform/win/program_launch.h"
#include "settings/settings.h"
#include "ui/icon_resource.h"
#include "ui/mapping_dialogs.h"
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
  XText = &xDisplay_;
  YText = &yDisplay_;
  Respond(*this, Responses());
}

VelvixDlg::~VelvixDlg() {
  capture_.ReleaseAtDestruction();
  CloseOutput();
  SaveSettings();
}

win::ResponseTable<VelvixDlg> VelvixDlg::Responses() {
  using win::EvCommand;
  using win::EvMessage;
  static constexpr win::ResponseEntry<VelvixDlg> table[] = {
      EvMessage(win::WM_COMMAND, &VelvixDlg::CmCommand),
      EvMessage(MM_JOY1MOVE, &VelvixDlg::EvJoyMove),
      EvMessage(MM_JOY1BUTTONDOWN, &VelvixDlg::EvJoyButtonDown),
      EvMessage(MM_JOY1BUTTONUP, &VelvixDlg::EvJoyButtonUp),
      EvCommand(kCommandStart, &VelvixDlg::StartCapture),
      EvCommand(kCommandStop, &VelvixDlg::StopCapture),
      EvCommand(kCommandResolution, &VelvixDlg::EditResolution),
      EvCommand(kCommandXAxis, &VelvixDlg::EditXAxis),
      EvCommand(kCommandYAxis, &VelvixDlg::EditYAxis),
      EvCommand(kCommandButtonA, &VelvixDlg::EditButtonA),
      EvCommand(kCommandButtonB, &VelvixDlg::EditButtonB),
      EvCommand(kCommandJoystickPanel, &VelvixDlg::OpenJoystickPanel),
  };
  return table;
}

std::string VelvixDlg::GetClassName() {
  return "VelvixDlg";
}

void VelvixDlg::GetWindowClass(win::WndClass& wndClass) {
  win::DialogWindow::GetWindowClass(wndClass);
  wndClass.Icon = win::LoadIcon(win::ProgramInstance(), VelvixIcon());
}

void VelvixDlg::SetupWindow() {
  win::DialogWindow::SetupWindow();
  LoadSettings();
  BuildOutMenu();
  SelectOutput(0);
}

void VelvixDlg::LoadSettings() {
  ::LoadSettings(*this, profile_);
}

void VelvixDlg::SaveSettings() {
  ::SaveSettings(*this, profile_);
}

void VelvixDlg::EditMoveMsg(MoveMsg& mapping, const std::string& title) {
  MoveMsgContents contents = ContentsOf(mapping, title);
  MoveMsgDialog dialog(this, contents);
  if (dialog.Execute() == win::IDOK) {
    ReadBack(contents, mapping);
  }
}

void VelvixDlg::EditButtonMsg(ButtonMsg& mapping, const std::string& title) {
  ButtonMsgContents contents = ContentsOf(mapping, title);
  ButtonMsgDialog dialog(this, contents);
  if (dialog.Execute() == win::IDOK) {
    ReadBack(contents, mapping);
  }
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

void VelvixDlg::OpenJoystickPanel(win::Message&) {
  win::WinExec("control joystick.cpl", win::SW_SHOW);
}

// The Out items come first, and only from the menu; every other command goes to the table.
void VelvixDlg::CmCommand(win::Message& message) {
  const int index = outputs_.OutIndexOf(message);
  if (index >= 0) {
    SelectOutput(static_cast<std::int16_t>(index));
    OpenOutput();
    message.Result = 0;
    return;
  }
  DispatchCommand(message);
}

void VelvixDlg::EvJoyMove(win::Message& message) {
  message.Result = OnJoyMove(*this, mm_, message.LParam);
}

void VelvixDlg::EvJoyButtonDown(win::Message& message) {
  message.Result = OnJoyButtonDown(*this, mm_, message.WParam);
}

void VelvixDlg::EvJoyButtonUp(win::Message& message) {
  message.Result = OnJoyButtonUp(*this, mm_, message.WParam);
}
