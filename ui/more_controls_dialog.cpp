#include "ui/more_controls_dialog.h"

#include "ui/command_ids.h"
#include "ui/mapping_dialogs.h"
#include "ui/mapping_summary.h"
#include "ui/resources.h"

namespace {

using Kind = ExtraControlId::Kind;

// The joystick's messages a touch can show in.
constexpr std::uint16_t kTouchMessages[] = {MM_JOY1ZMOVE, MM_JOY1RMOVE,      MM_JOY1UMOVE,
                                            MM_JOY1VMOVE, MM_JOY1BUTTONDOWN, MM_JOY1MOREBUTTONDOWN};

}  // namespace

MoreControlsDialog::MoreControlsDialog(win::Window* owner, std::vector<ExtraControlId> controls,
                                       ExtraControls& mappings, OwnCapture capture)
    : win::Dialog(owner, MoreControlsTemplate()),
      controls_(std::move(controls)),
      mappings_(mappings),
      capture_(capture),
      list_(this, MoreControlsList) {
  Respond(*this, Responses());
}

const win::ResponseTable<MoreControlsDialog>& MoreControlsDialog::Responses() {
  static const win::ResponseTable<MoreControlsDialog> table = [] {
    win::ResponseTable<MoreControlsDialog> entries = {
        win::EvCommand<MoreControlsDialog>(MoreControlsEdit, &MoreControlsDialog::EditSelected),
        win::EvCommand<MoreControlsDialog>(MoreControlsList, &MoreControlsDialog::ListNotified),
    };
    for (const std::uint16_t message : kTouchMessages) {
      entries.push_back(win::EvMessage<MoreControlsDialog>(
          message, [](MoreControlsDialog& dialog, win::Message& m) { dialog.Seen(m); }));
    }
    return entries;
  }();
  return table;
}

int MoreControlsDialog::Run() {
  const int result = Execute();
  if (captured_) {
    capture_.mm->joyReleaseCapture(JOYSTICKID1);
  }
  return result;
}

void MoreControlsDialog::Seen(const win::Message& message) {
  const auto touched = touch_.Seen(message.Number, message.WParam, message.LParam);
  for (std::size_t row = 0; touched && row < controls_.size(); ++row) {
    if (controls_[row] == *touched) {
      list_.SetSelIndex(static_cast<int>(row));
    }
  }
}

void MoreControlsDialog::SetupWindow() {
  win::Dialog::SetupWindow();
  for (std::size_t row = 0; row < controls_.size(); ++row) {
    list_.AddString("");
    ShowRow(row);
  }
  list_.SetSelIndex(controls_.empty() ? -1 : 0);
  if (capture_.mm != nullptr) {
    captured_ = capture_.mm->joySetCapture(Handle(), JOYSTICKID1, capture_.period, true) ==
                MMSYSERR_NOERROR;
    capture_.mm->joySetThreshold(JOYSTICKID1, capture_.threshold);
  }
}

void MoreControlsDialog::EditSelected(win::Message&) {
  const int row = list_.GetSelIndex();
  if (row < 0) {
    return;
  }
  const ExtraControlId& control = controls_[static_cast<std::size_t>(row)];
  if (control.kind == Kind::Axis) {
    EditMoveMsg(this, AxisMapping(mappings_, control), ControlName(control));
  } else {
    EditButtonMsg(this, ButtonMapping(mappings_, control), ControlName(control));
  }
  ShowRow(static_cast<std::size_t>(row));
}

void MoreControlsDialog::ListNotified(win::Message& message) {
  if (win::NotificationCode(message.LParam) == win::LBN_DBLCLK) {
    EditSelected(message);
  }
}

void MoreControlsDialog::ShowRow(std::size_t row) {
  const ExtraControlId& control = controls_[row];
  const std::string summary = control.kind == Kind::Axis
                                  ? MappingSummary(AxisMapping(mappings_, control))
                                  : MappingSummary(ButtonMapping(mappings_, control));
  list_.SetString(static_cast<int>(row), ControlName(control) + "\t" + summary);
}
