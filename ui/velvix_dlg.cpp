/*
 * Runs the main window: it takes menu commands and joystick messages and hands them to the
 * converter, the outputs, the capture or the presets. The window object is itself the converter
 * state of joystick 1; further_ holds those of the other joysticks, and JoystickState picks the
 * right one by id. SetupWindow loads the settings into these states and the destructor saves them.
 * Joystick messages go on being converted while a dialog is open, and watch_ lets the dialogs for
 * controls and curves see them as well.
 */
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
#include "ui/joystick_chooser.h"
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
      outputs_(*this, further_, midi, *this),
      capture_(*this, further_, joystick, midi, *this),
      presets_(*this, further_, midi, *this) {
  // The displays are members, so these pointers hold for as long as the window object does.
  XText = &xDisplay_;
  YText = &yDisplay_;
  // Four tables answer for this one window: two of its own, one whose methods run on capture_ and
  // one whose methods run on presets_.
  Respond(*this, Responses());
  Respond(*this, FurtherJoyResponses());
  Respond(capture_, JoystickCapture::Responses());
  Respond(presets_, PresetSelection::Responses());
}

VelvixDlg::~VelvixDlg() {
  // The order matters. The capture is released while the output is still open, and the hold layer
  // is left before the first save, because the save functions write the states as they stand at
  // that moment.
  capture_.ReleaseAtDestruction();
  outputs_.CloseOutput();
  presets_.LeaveHoldLayer();  // win.ini keeps the set a hold layer stands in for
  SaveSettings(*this, profile_);
  SaveFurtherSettings(further_, profile_);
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
      EvMessage(WM_DEVICECHANGE, &VelvixDlg::EvDeviceChange),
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

win::ResponseTable<VelvixDlg> VelvixDlg::FurtherJoyResponses() {
  // Built at compile time, with one entry for each pair of further joystick and message. All lead
  // to EvFurtherJoy, which works out the pair again from the message's number.
  static constexpr auto table = [] {
    std::array<win::ResponseEntry<VelvixDlg>, std::size(JOY1_MESSAGES) * kFurtherJoystickCount>
        entries{};
    std::size_t entry = 0;
    // The ids run from the second joystick to the last, and their count must equal
    // kFurtherJoystickCount: too small a count would not compile, as the write would pass the
    // array's end, while too large a one would leave empty entries.
    for (std::uint16_t joyId = JOYSTICKID2; joyId < JOYSTICKID1 + JOY_MAXJOYSTICKS; ++joyId) {
      for (const std::uint16_t message : JOY1_MESSAGES) {
        entries[entry++] = win::EvMessage(JoyMessage(joyId, message), &VelvixDlg::EvFurtherJoy);
      }
    }
    return entries;
  }();
  return table;
}

std::string VelvixDlg::GetClassName() {
  return "VelvixDlg";
}

void VelvixDlg::GetWindowClass(win::WndClass& wndClass) {
  // The base class fills in the record first; done afterwards, it could overwrite the icon.
  win::DialogWindow::GetWindowClass(wndClass);
  wndClass.Icon = win::LoadIcon(win::ProgramInstance(), VelvixIcon());
}

void VelvixDlg::SetupWindow() {
  win::DialogWindow::SetupWindow();
  LoadSettings(*this, profile_);
  LoadFurtherSettings(further_, profile_);
  presets_.Load(profile_);
  // Comes after the loads, so that the preset replaces the mappings just read. Chosen earlier, it
  // would be overwritten by LoadSettings.
  if (startPreset_) {
    presets_.Choose(*startPreset_);
  }
  // Before any output opens. A sound never changed is the one the synth starts with anyway.
  synthSound_ = LoadSynthSound(profile_);
  if (synthSound_ != SynthSound{}) {
    synth_.SetSound(synthSound_);
  }
  outputs_.BuildOutMenu();
  // Item 0 is only selected, with no call to OpenOutput. An item named on the command line comes
  // later, as a posted command that goes through CmCommand.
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

// The X, Y, A and B that these four methods edit are joystick 1's, held in the window itself. The
// buttons of the other joysticks are reached through EditMoreControls, their X and Y shapes
// through EditCurves.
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
  // The dialog is given the shortest and longest period the driver reports for this joystick.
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
  // The dialog edits these copies, and the states take them over only after OK. A further joystick
  // that does not answer is left out, so a place in the list is not a joystick id; each entry
  // carries its own for the way back.
  std::vector<JoystickRows> joysticks;
  for (std::uint16_t joyId = JOYSTICKID1; joyId < JOYSTICKID1 + JOY_MAXJOYSTICKS; ++joyId) {
    JOYCAPS caps;
    if (joystick_.joyGetDevCaps(joyId, caps) == MMSYSERR_NOERROR) {
      joysticks.push_back({.joyId = joyId,
                           .name = JoystickItemName(joyId, caps),
                           .controls = MoreControlsRowsOf(caps),
                           .mappings = MappingSetOf(JoystickState(*this, further_, joyId))});
    } else if (joyId == JOYSTICKID1) {
      return;  // no joystick to find the controls of: nothing opens
    }
  }
  std::vector<std::uint16_t> joyIds;
  for (const JoystickRows& joystick : joysticks) {
    joyIds.push_back(joystick.joyId);
  }
  MoreControlsDialog dialog(this, joysticks, OwnCapture(std::move(joyIds)));
  // The function refers to the local dialog, so it must be cleared once Run returns; a joystick
  // message arriving later would otherwise reach a dialog that no longer exists.
  watch_ = [&dialog](const win::Message& message) { dialog.Seen(message); };
  const int result = dialog.Run();
  watch_ = nullptr;
  if (result != win::IDOK) {
    return;
  }
  for (const JoystickRows& joystick : joysticks) {
    // What the dialog shows only: the rest of the set (X and Y, the shapes) may have changed
    // with a preset while it was open, and the last messages sent went on.
    ConverterState& state = JoystickState(*this, further_, joystick.joyId);
    const MappingSet& edited = joystick.mappings;
    state.AButton = edited.AButton;
    state.BButton = edited.BButton;
    state.Extra.Axes = edited.Axes;
    state.Extra.Buttons = edited.Buttons;
    state.Extra.Hat = edited.Hat;
    state.Presses.Keys = edited.Keys;
  }
}

void VelvixDlg::EditCurves(win::Message&) {
  std::vector<JoystickAxes> joysticks;
  for (std::uint16_t joyId = JOYSTICKID1; joyId < JOYSTICKID1 + JOY_MAXJOYSTICKS; ++joyId) {
    JOYCAPS caps;
    if (joystick_.joyGetDevCaps(joyId, caps) != MMSYSERR_NOERROR) {
      if (joyId == JOYSTICKID1) {
        return;  // no joystick to find the axes of: nothing opens
      }
      continue;
    }
    const ConverterState& state = JoystickState(*this, further_, joyId);
    // The reference is good for this pass of the loop only, since the next emplace_back may move
    // the entries.
    JoystickAxes& joystick = joysticks.emplace_back(
        JoystickAxes{.joyId = joyId,
                     .name = JoystickItemName(joyId, caps),
                     .axes = {0, 1},  // X and Y, and the further axes it has
                     .mappings = {state.XMove, state.YMove, state.Extra.Axes[0],
                                  state.Extra.Axes[1], state.Extra.Axes[2], state.Extra.Axes[3]},
                     .shapes = state.Shaping.Shapes,
                     .lastMove = std::nullopt});
    // The axes are listed by their index in shapes. Mappings and shapes are always filled for all
    // the axes, so an index stays right when the joystick lacks an axis before it: with extra axis
    // 1 but not 0, the list gets kFirstExtraShape + 1 alone.
    for (const ExtraControlId& control : ExtraControlsOf(caps)) {
      if (control.kind == ExtraControlId::Kind::Axis) {
        joystick.axes.push_back(kFirstExtraShape + control.index);
      }
    }
    // A position is passed on only while capturing, as one from an earlier capture may no longer
    // be true. Joystick 1's is the last move message as it came; for the others it is put together
    // from the state, once both X and Y are known.
    if (joyId == JOYSTICKID1) {
      joystick.lastMove = Capturing ? lastMove_ : std::nullopt;
    } else if (Capturing && state.Positions[0] && state.Positions[1]) {
      // Packed as in a move message: X in the low 16 bits, Y in the high ones. X 1 and Y 2 give 1
      // + 2 * 65536 = 131073. The shift binds tighter than the |, and Y is widened first so that
      // it is shifted as an unsigned 32-bit value.
      joystick.lastMove = *state.Positions[0] | std::uint32_t{*state.Positions[1]} << 16;
    }
  }
  std::vector<std::uint16_t> joyIds;
  for (const JoystickAxes& joystick : joysticks) {
    joyIds.push_back(joystick.joyId);
  }
  CurvesDialog dialog(this, joysticks, OwnCapture(std::move(joyIds)));
  watch_ = [&dialog](const win::Message& message) { dialog.Seen(message); };
  const int result = dialog.Run();
  watch_ = nullptr;
  if (result != win::IDOK) {
    return;
  }
  for (const JoystickAxes& joystick : joysticks) {
    // The shapes only: what each slot sent last went on while the dialog was open.
    JoystickState(*this, further_, joystick.joyId).Shaping.Shapes = joystick.shapes;
  }
}

// Decides who captures while a dialog is open. When the window already does, its messages reach
// the dialog through Watch and empty settings are returned; otherwise the dialog gets what it
// needs to capture the listed joysticks itself, with the window's period and threshold.
DialogCapture::Settings VelvixDlg::OwnCapture(std::vector<std::uint16_t> joyIds) {
  if (Capturing) {
    return {};
  }
  return {.joystick = &joystick_,
          .period = Period,
          .threshold = Threshold,
          .joyIds = std::move(joyIds)};
}

// An OK changes synthSound_ in place; the profile gets it only when the window is destroyed.
void VelvixDlg::EditBuiltInSynth(win::Message&) {
  EditSynthSound(this, synthSound_, synth_);
}

void VelvixDlg::OpenJoystickPanel(win::Message&) {
  win::WinExec("control joystick.cpl", win::SW_SHOW);
}

// The Out items come first, and only from the menu; every other command goes to the table.
void VelvixDlg::CmCommand(win::Message& message) {
  // A negative index means that the command is no Out item. SelectOutput must come before
  // OpenOutput, which is not told the item and so relies on the selection.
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
  // Reached only by commands that neither the outputs nor the presets have claimed.
  DispatchCommand(message);
}

void VelvixDlg::EvJoyMove(win::Message& message) {
  message.Result = OnJoyMove(*this, midi_, message.LParam);
  // Kept as it came, X and Y packed together, so that EditCurves can show where the stick stands
  // before it moves again.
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

// Joystick 1's releases are converted but not passed to Watch, unlike its presses and moves.
// EvFurtherJoy passes on each message it converts.
void VelvixDlg::EvJoyButtonUp(win::Message& message) {
  message.Result = OnJoyButtonUp(*this, midi_, message.WParam);
  presets_.TakeSteps();
}

// The axis is fixed by the table entry: the Z, R, U and V messages use 0 to 3, the indexes of the
// further axes.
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

void VelvixDlg::EvFurtherJoy(win::Message& message) {
  // The number is split into the joystick's id and the matching message of joystick 1, so that
  // OnJoyMessage needs to know only one set of messages.
  const std::optional<JoyMessageParts> parts = SplitJoyMessage(message.Number);
  if (!parts) {
    return;
  }
  ConverterState& state = JoystickState(*this, further_, parts->joyId);
  message.Result = OnJoyMessage(state, midi_, parts->joy1Message, message.WParam, message.LParam);
  Watch(message);
}

void VelvixDlg::EvDeviceChange(win::Message& message) {
  // LParam is taken as the id of the joystick removed. The range is checked before the cast to 16
  // bits, which would turn 65536 into 0, the first joystick.
  if (message.WParam == DBT_DEVICEREMOVECOMPLETE && message.LParam < JOY_MAXJOYSTICKS) {
    ConverterState& state =
        JoystickState(*this, further_, static_cast<std::uint16_t>(message.LParam));
    // Latched buttons are released here because a joystick that is gone can send no further press
    // to do it.
    ReleaseLatchedButtons(state.Presses, midi_, state.MidiOut);
  }
  message.Result = 0;
}

// Converted first, as every event is while a dialog is open, then shown to the dialog that
// looks for the control touched.
void VelvixDlg::Watch(const win::Message& message) {
  // Set only while EditMoreControls or EditCurves runs its dialog; at other times there is nothing
  // to call.
  if (watch_) {
    watch_(message);
  }
}
