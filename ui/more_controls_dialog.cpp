#include "ui/more_controls_dialog.h"

#include <algorithm>

#include "ui/button_presses_dialog.h"
#include "ui/mapping_dialogs.h"
#include "ui/mapping_summary.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

namespace {

using Kind = ExtraControlId::Kind;

// A button's summary says what it does beyond its own message.
std::string ButtonSummary(const ButtonMsg& own, const ButtonKeys& keys) {
  const auto more = std::count_if(keys.More.begin(), keys.More.end(),
                                  [](const ButtonMsg& m) { return m.Event != kEventNone; });
  std::string summary = MappingSummary(own);
  if (more > 0) {
    summary += " and " + std::to_string(more) + " more";
  }
  return keys.Toggle ? summary + ", latching" : summary;
}

}  // namespace

MoreControlsDialog::MoreControlsDialog(win::Window* owner, std::vector<ExtraControlId> controls,
                                       MappingSet& mappings, DialogCapture::Settings capture)
    : win::Dialog(owner, MoreControlsTemplate()),
      controls_(std::move(controls)),
      mappings_(mappings),
      capture_(capture),
      list_(this, kMoreControlsList),
      messages_(this, kMoreControlsMessages) {
  Respond(*this, Responses());
}

win::ResponseTable<MoreControlsDialog> MoreControlsDialog::Responses() {
  using win::EvCommand;
  using win::EvMessage;
  // The joystick's messages a touch can show in, when the dialog captures for itself.
  static constexpr win::ResponseEntry<MoreControlsDialog> table[] = {
      EvCommand(kMoreControlsEdit, &MoreControlsDialog::EditSelected),
      EvCommand(kMoreControlsMessages, &MoreControlsDialog::EditMessages),
      EvCommand(kMoreControlsList, &MoreControlsDialog::ListNotified),
      EvMessage(MM_JOY1ZMOVE, &MoreControlsDialog::EvTouch),
      EvMessage(MM_JOY1RMOVE, &MoreControlsDialog::EvTouch),
      EvMessage(MM_JOY1UMOVE, &MoreControlsDialog::EvTouch),
      EvMessage(MM_JOY1VMOVE, &MoreControlsDialog::EvTouch),
      EvMessage(MM_JOY1BUTTONDOWN, &MoreControlsDialog::EvTouch),
      EvMessage(MM_JOY1MOREBUTTONDOWN, &MoreControlsDialog::EvTouch),
  };
  return table;
}

int MoreControlsDialog::Run() {
  const int result = Execute();
  capture_.End();
  return result;
}

void MoreControlsDialog::Seen(const win::Message& message) {
  const auto touched = touch_.Seen(message.Number, message.WParam, message.LParam);
  for (std::size_t row = 0; touched && row < controls_.size(); ++row) {
    if (controls_[row] == *touched) {
      Select(static_cast<int>(row));
    }
  }
}

void MoreControlsDialog::EvTouch(win::Message& message) {
  Seen(message);
}

void MoreControlsDialog::SetupWindow() {
  win::Dialog::SetupWindow();
  for (std::size_t row = 0; row < controls_.size(); ++row) {
    list_.AddString("");
    ShowRow(row);
  }
  Select(controls_.empty() ? -1 : 0);
  capture_.Start(Handle());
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

void MoreControlsDialog::EditMessages(win::Message&) {
  const int row = list_.GetSelIndex();
  if (row < 0 || controls_[static_cast<std::size_t>(row)].kind == Kind::Axis) {
    return;
  }
  const ExtraControlId& control = controls_[static_cast<std::size_t>(row)];
  const std::size_t button = ButtonNumber(control);
  EditButtonPresses(this, ControlName(control), ButtonKeyName(button),
                    ButtonMapping(mappings_, control), mappings_.Keys[button]);
  ShowRow(static_cast<std::size_t>(row));
}

void MoreControlsDialog::ListNotified(win::Message& message) {
  switch (win::NotificationCode(message.LParam)) {
    case win::LBN_DBLCLK:
      EditSelected(message);
      break;
    case win::LBN_SELCHANGE:
      Select(list_.GetSelIndex());
      break;
    default:
      break;
  }
}

// A button's messages are for a button's row alone.
void MoreControlsDialog::Select(int row) {
  list_.SetSelIndex(row);
  messages_.EnableWindow(row >= 0 && controls_[static_cast<std::size_t>(row)].kind != Kind::Axis);
}

void MoreControlsDialog::ShowRow(std::size_t row) {
  const ExtraControlId& control = controls_[row];
  const std::string summary =
      control.kind == Kind::Axis
          ? MappingSummary(AxisMapping(mappings_, control))
          : ButtonSummary(ButtonMapping(mappings_, control), mappings_.Keys[ButtonNumber(control)]);
  list_.SetString(static_cast<int>(row), ControlName(control) + "\t" + summary);
}
