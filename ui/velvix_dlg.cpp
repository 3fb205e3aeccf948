#include "ui/velvix_dlg.h"

#include "core/joystick_events.h"
#include "core/mapping_set.h"
#include "platform/win/accelerators.h"
#include "platform/win/application.h"
#include "platform/win/program_launch.h"
#include "settings/settings.h"
#include "ui/curves_dialog.h"
#include "ui/extra_control_list.h"
#include "ui/icon_resource.h"
#include "ui/mapping_dialogs.h"
#include "ui/more_controls_dialog.h"
#include "ui/resolution_dialog.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"
#include "ui/synth_dialog.h"

namespace {

constexpr unsigned kDisplayTextLength = 10;

}  // namespace

VelvixDlg::VelvixDlg(MidiOutSystem& midi, JoystickSystem& joystick, SynthSystem& synth,
                     profile::Profile& profile)
    : win::DialogWindow(MainWindowTemplate()),
      midi_(midi),
      joystick_(joystick),
      synth_(synth),
      profile_(profile),
      xDisplay_(this, kControlXText, kDisplayTextLength),
      yDisplay_(this, kControlYText, kDisplayTextLength),
      outputs_(*this, midi, *this),
      capture_(*this, joystick, midi, *this),
      presets_(*this, midi, *this) {
  XText = &xDisplay_;
  YText = &yDisplay_;
  Respond(*this, Responses());
  Respond(capture_, JoystickCapture::Responses());
  Respond(presets_, PresetSelection::Responses());
}

VelvixDlg::~VelvixDlg() {
  capture_.ReleaseAtDestruction();
  outputs_.CloseOutput();
  presets_.LeaveHoldLayer();  // win.ini keeps the set a hold layer stands in for
  SaveSettings(*this, profile_);
  SaveSynthSound(synthSound_, profile_);
  presets_.Save(profile_);
}

win::ResponseTable<VelvixDlg> VelvixDlg::Responses() {
  using win::EvCommand;
  using win::EvMessage;
  static constexpr win::ResponseEntry<VelvixDlg> table[] = {
      EvMessage(win::WM_COMMAND, &VelvixDlg::CmCommand),
      EvMessage(MM_JOY1MOVE, &VelvixDlg::EvJoyMove),
      EvMessage(MM_JOY1BUTTONDOWN, &VelvixDlg::EvJoyButtonDown),
      EvMessage(MM_JOY1BUTTONUP, &VelvixDlg::EvJoyButtonUp),
      EvMessage(MM_JOY1ZMOVE, &VelvixDlg::EvJoyAxisMove<0>),
      EvMessage(MM_JOY1RMOVE, &VelvixDlg::EvJoyAxisMove<1>),
      EvMessage(MM_JOY1UMOVE, &VelvixDlg::EvJoyAxisMove<2>),
      EvMessage(MM_JOY1VMOVE, &VelvixDlg::EvJoyAxisMove<3>),
      EvMessage(MM_JOY1MOREBUTTONDOWN, &VelvixDlg::EvJoyMoreButtonDown),
      EvMessage(MM_JOY1MOREBUTTONUP, &VelvixDlg::EvJoyMoreButtonUp),
      // "St&art" and "Sto&p" go to the capture's own table (JoystickCapture::Responses).
      EvCommand(kCommandResolution, &VelvixDlg::EditResolution),
      EvCommand(kCommandXAxis, &VelvixDlg::EditXAxis),
      EvCommand(kCommandYAxis, &VelvixDlg::EditYAxis),
      EvCommand(kCommandButtonA, &VelvixDlg::EditButtonA),
      EvCommand(kCommandButtonB, &VelvixDlg::EditButtonB),
      EvCommand(kCommandJoystickPanel, &VelvixDlg::OpenJoystickPanel),
      EvCommand(kCommandMoreControls, &VelvixDlg::EditMoreControls),
      EvCommand(kCommandCurves, &VelvixDlg::EditCurves),
      EvCommand(kCommandBuiltInSynth, &VelvixDlg::EditBuiltInSynth),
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
  LoadSettings(*this, profile_);
  presets_.Load(profile_);
  if (startPreset_) {
    presets_.Choose(*startPreset_);
  }
  // Before any output opens. A sound never changed is the one the synth starts with anyway.
  synthSound_ = LoadSynthSound(profile_);
  if (synthSound_ != SynthSound{}) {
    synth_.SetSound(synthSound_);
  }
  outputs_.BuildOutMenu();
  outputs_.SelectOutput(0);
  // Ctrl+Q, and the desktop's own Quit key where that is another, end Velvix as the window's
  // close button does; Ctrl+1 to Ctrl+9 choose the first nine presets.
  std::vector<win::Accelerator> keys = {
      {.Keys = "Ctrl+Q", .Standard = win::StandardKey::Quit, .Message = win::WM_CLOSE}};
  for (const win::Accelerator& key : PresetSelection::Accelerators()) {
    keys.push_back(key);
  }
  win::SetAccelerators(Handle(), keys);
}

void VelvixDlg::EditXAxis(win::Message&) {
  EditMoveMsg(this, XMove, "X Axis");
}

void VelvixDlg::EditYAxis(win::Message&) {
  EditMoveMsg(this, YMove, "Y Axis");
}

void VelvixDlg::EditButtonA(win::Message&) {
  EditButtonMsg(this, AButton, "A Button");
}

void VelvixDlg::EditButtonB(win::Message&) {
  EditButtonMsg(this, BButton, "B Button");
}

void VelvixDlg::EditResolution(win::Message& message) {
  JOYCAPS caps;
  if (joystick_.joyGetDevCaps(JOYSTICKID1, caps) != MMSYSERR_NOERROR) {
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
    capture_.StopCapture(message);
    capture_.StartCapture(message);
  }
}

void VelvixDlg::EditMoreControls(win::Message&) {
  JOYCAPS caps;
  if (joystick_.joyGetDevCaps(JOYSTICKID1, caps) != MMSYSERR_NOERROR) {
    return;  // no joystick to find the controls of: nothing opens
  }
  MappingSet edited = MappingSetOf(*this);
  MoreControlsDialog dialog(this, MoreControlsRowsOf(caps), edited, OwnCapture());
  watch_ = [&dialog](const win::Message& message) { dialog.Seen(message); };
  const int result = dialog.Run();
  watch_ = nullptr;
  if (result == win::IDOK) {
    // What the dialog shows only: the rest of the set (X and Y, the shapes) may have changed
    // with a preset while it was open, and the last messages sent went on.
    AButton = edited.AButton;
    BButton = edited.BButton;
    Extra.Axes = edited.Axes;
    Extra.Buttons = edited.Buttons;
    Extra.Hat = edited.Hat;
    Presses.Keys = edited.Keys;
  }
}

void VelvixDlg::EditCurves(win::Message&) {
  JOYCAPS caps;
  if (joystick_.joyGetDevCaps(JOYSTICKID1, caps) != MMSYSERR_NOERROR) {
    return;  // no joystick to find the axes of: nothing opens
  }
  std::vector<std::size_t> axes = {0, 1};  // X and Y, and the further axes it has
  for (const ExtraControlId& control : ExtraControlsOf(caps)) {
    if (control.kind == ExtraControlId::Kind::Axis) {
      axes.push_back(kFirstExtraShape + control.index);
    }
  }
  const std::array<MoveMsg, kShapedAxisCount> mappings = {
      XMove, YMove, Extra.Axes[0], Extra.Axes[1], Extra.Axes[2], Extra.Axes[3]};
  std::array<AxisShape, kShapedAxisCount> edited = Shaping.Shapes;
  CurvesDialog dialog(this, std::move(axes), mappings, edited, OwnCapture(),
                      Capturing ? lastMove_ : std::nullopt);
  watch_ = [&dialog](const win::Message& message) { dialog.Seen(message); };
  const int result = dialog.Run();
  watch_ = nullptr;
  if (result == win::IDOK) {
    // The shapes only: what each slot sent last went on while the dialog was open.
    Shaping.Shapes = edited;
  }
}

DialogCapture::Settings VelvixDlg::OwnCapture() {
  if (Capturing) {
    return {};
  }
  return {.joystick = &joystick_, .period = Period, .threshold = Threshold};
}

void VelvixDlg::EditBuiltInSynth(win::Message&) {
  EditSynthSound(this, synthSound_, synth_);
}

void VelvixDlg::OpenJoystickPanel(win::Message&) {
  win::WinExec("control joystick.cpl", win::SW_SHOW);
}

// The Out items come first, and only from the menu; every other command goes to the table.
void VelvixDlg::CmCommand(win::Message& message) {
  const int index = outputs_.OutIndexOf(message);
  if (index >= 0) {
    outputs_.SelectOutput(static_cast<std::int16_t>(index));
    outputs_.OpenOutput();
    message.Result = 0;
    return;
  }
  if (presets_.ChosenByCommand(message)) {
    message.Result = 0;
    return;
  }
  DispatchCommand(message);
}

void VelvixDlg::EvJoyMove(win::Message& message) {
  message.Result = OnJoyMove(*this, midi_, message.LParam);
  lastMove_ = message.LParam;
  Watch(message);
}

// A preset button's step comes after the message's buttons have all sent: between two joystick
// messages.
void VelvixDlg::EvJoyButtonDown(win::Message& message) {
  message.Result = OnJoyButtonDown(*this, midi_, message.WParam);
  presets_.TakeSteps();
  Watch(message);
}

void VelvixDlg::EvJoyButtonUp(win::Message& message) {
  message.Result = OnJoyButtonUp(*this, midi_, message.WParam);
  presets_.TakeSteps();
}

template <std::size_t Axis>
void VelvixDlg::EvJoyAxisMove(win::Message& message) {
  message.Result = OnJoyAxisMove(*this, midi_, Axis, message.LParam);
  Watch(message);
}

void VelvixDlg::EvJoyMoreButtonDown(win::Message& message) {
  message.Result = OnJoyMoreButtonDown(*this, midi_, message.WParam);
  presets_.TakeSteps();
  Watch(message);
}

void VelvixDlg::EvJoyMoreButtonUp(win::Message& message) {
  message.Result = OnJoyMoreButtonUp(*this, midi_, message.WParam);
  presets_.TakeSteps();
}

// Converted first, as every event is while a dialog is open, then shown to the dialog that
// looks for the control touched.
void VelvixDlg::Watch(const win::Message& message) {
  if (watch_) {
    watch_(message);
  }
}
