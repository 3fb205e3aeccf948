/*
 * Lists the extra controls of one joystick at a time and opens the dialog that edits the mapping
 * behind the chosen row. SetupWindow fills the chooser and the first joystick's rows, then starts
 * the capture. From there list choices and joystick touches both end in Select, while a closed
 * edit dialog ends in ShowRow. Controls and Mappings follow shown_, so it has to be set before
 * either is used for another joystick. Edits go straight into the caller's mapping sets.
 */
#include "ui/more_controls_dialog.h"

#include <algorithm>

#include "ui/button_presses_dialog.h"
#include "ui/joystick_chooser.h"
#include "ui/mapping_dialogs.h"
#include "ui/mapping_summary.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

namespace {

using Kind = ExtraControlId::Kind;

// A button's summary says what it does beyond its own message.
std::string ButtonSummary(const ButtonMsg& own, const ButtonKeys& keys) {
  // Entries whose event is kEventNone are left out. With two others set and Toggle on, the text is
  // the button's own summary followed by " and 2 more, latching".
  const auto more = std::count_if(keys.More.begin(), keys.More.end(),
                                  [](const ButtonMsg& m) { return m.Event != kEventNone; });
  std::string summary = MappingSummary(own);
  if (more > 0) {
    summary += " and " + std::to_string(more) + " more";
  }
  return keys.Toggle ? summary + ", latching" : summary;
}

}  // namespace

// The vector is held by reference and must outlive the dialog. It needs at least one entry,
// because SetupWindow shows place 0 and Controls indexes without a check.
MoreControlsDialog::MoreControlsDialog(win::Window* owner, std::vector<JoystickRows>& joysticks,
                                       DialogCapture::Settings capture)
    : win::Dialog(owner, MoreControlsTemplate()),
      joysticks_(joysticks),
      capture_(capture),
      list_(this, kMoreControlsList),
      messages_(this, kMoreControlsMessages),
      label_(this, kMoreControlsLabel),
      chooser_(this, kMoreControlsJoystick) {
  Respond(*this, Responses());
}

win::ResponseTable<MoreControlsDialog> MoreControlsDialog::Responses() {
  using win::EvCommand;
  using win::EvMessage;
  // Every joystick's messages a touch can show in, when the dialog captures for itself.
  constexpr std::uint16_t kTouches[] = {MM_JOY1ZMOVE, MM_JOY1RMOVE,      MM_JOY1UMOVE,
                                        MM_JOY1VMOVE, MM_JOY1BUTTONDOWN, MM_JOY1MOREBUTTONDOWN};
  // Static, so the array is built once, at compile time, and outlives the call.
  static constexpr auto table = [&] {
    std::array<win::ResponseEntry<MoreControlsDialog>, 4 + std::size(kTouches) * JOY_MAXJOYSTICKS>
        entries{EvCommand(kMoreControlsEdit, &MoreControlsDialog::EditSelected),
                EvCommand(kMoreControlsMessages, &MoreControlsDialog::EditMessages),
                EvCommand(kMoreControlsList, &MoreControlsDialog::ListNotified),
                EvCommand(kMoreControlsJoystick, &MoreControlsDialog::JoystickChosen)};
    // The first free place after the four commands above. A further command needs this number and
    // the 4 in the array's size raised together, or the loop would overwrite it.
    std::size_t entry = 4;
    for (std::uint16_t joyId = JOYSTICKID1; joyId < JOYSTICKID1 + JOY_MAXJOYSTICKS; ++joyId) {
      for (const std::uint16_t message : kTouches) {
        entries[entry++] = EvMessage(JoyMessage(joyId, message), &MoreControlsDialog::EvTouch);
      }
    }
    return entries;
  }();
  return table;
}

int MoreControlsDialog::Run() {
  const int result = Execute();
  // Ended before the result goes back, so the caller never acts on it with this capture still
  // running.
  capture_.End();
  return result;
}

void MoreControlsDialog::Seen(const win::Message& message) {
  const std::optional<JoyMessageParts> parts = SplitJoyMessage(message.Number);
  if (!parts) {
    return;
  }
  // The message is reduced to joystick 1's numbering, so one kind of tracker serves every
  // joystick. Each has its own, so that values of two joysticks don't mix.
  const auto touched =
      touches_[parts->joyId].Seen(parts->joy1Message, message.WParam, message.LParam);
  for (std::size_t place = 0; touched && place < joysticks_.size(); ++place) {
    if (joysticks_[place].joyId != parts->joyId) {
      continue;
    }
    const std::vector<ExtraControlId>& controls = joysticks_[place].controls;
    const auto row = std::find(controls.begin(), controls.end(), *touched);
    if (row != controls.end()) {
      // Only for a change of joystick, as ShowJoystick refills the list and selects row 0; the
      // touched row is selected afterwards. It is called directly because in Win32 a selection set
      // from code sends no CBN_SELCHANGE.
      if (place != shown_) {
        chooser_.SetSelIndex(static_cast<int>(place));
        ShowJoystick(place);
      }
      Select(static_cast<int>(row - controls.begin()));
    }
  }
}

void MoreControlsDialog::EvTouch(win::Message& message) {
  Seen(message);
}

void MoreControlsDialog::SetupWindow() {
  win::Dialog::SetupWindow();
  SetUpJoystickChooser(chooser_, label_, joysticks_);
  ShowJoystick(0);
  // Last, so that the rows are in place before the first captured touch looks for one.
  capture_.Start(Handle());
}

void MoreControlsDialog::ShowJoystick(std::size_t place) {
  // Set first, since Controls, ShowRow and Select below all read it.
  shown_ = place;
  list_.ClearList();
  for (std::size_t row = 0; row < Controls().size(); ++row) {
    // An empty row to begin with, because ShowRow replaces the text of a row that already exists.
    list_.AddString("");
    ShowRow(row);
  }
  Select(Controls().empty() ? -1 : 0);
}

void MoreControlsDialog::JoystickChosen(win::Message& message) {
  const int place = chooser_.GetSelIndex();
  // Other notifications of the chooser arrive under the same command and are passed over. A
  // negative place means nothing is chosen and must not become an index.
  if (win::NotificationCode(message.LParam) == win::CBN_SELCHANGE && place >= 0) {
    ShowJoystick(static_cast<std::size_t>(place));
  }
}

void MoreControlsDialog::EditSelected(win::Message&) {
  const int row = list_.GetSelIndex();
  if (row < 0) {
    return;
  }
  const ExtraControlId& control = Controls()[static_cast<std::size_t>(row)];
  if (control.kind == Kind::Axis) {
    EditMoveMsg(this, AxisMapping(Mappings(), control), ControlName(control));
  } else {
    EditButtonMsg(this, ButtonMapping(Mappings(), control), ControlName(control));
  }
  // The dialog's result isn't looked at: after a cancel the row is simply written again.
  ShowRow(static_cast<std::size_t>(row));
}

void MoreControlsDialog::EditMessages(win::Message&) {
  const int row = list_.GetSelIndex();
  // The test for no row comes first, as it guards the index after it.
  if (row < 0 || Controls()[static_cast<std::size_t>(row)].kind == Kind::Axis) {
    return;
  }
  const ExtraControlId& control = Controls()[static_cast<std::size_t>(row)];
  const std::size_t button = ButtonNumber(control);
  // The page gets both the button's own message and its Keys entry, the two things ButtonSummary
  // reads for the row.
  EditButtonPresses(this, ControlName(control), ButtonKeyName(button),
                    ButtonMapping(Mappings(), control), Mappings().Keys[button]);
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
  // Row -1 stands for no selection; testing it first keeps Controls from being indexed with it.
  messages_.EnableWindow(row >= 0 && Controls()[static_cast<std::size_t>(row)].kind != Kind::Axis);
}

void MoreControlsDialog::ShowRow(std::size_t row) {
  const ExtraControlId& control = Controls()[row];
  const std::string summary = control.kind == Kind::Axis
                                  ? MappingSummary(AxisMapping(Mappings(), control))
                                  : ButtonSummary(ButtonMapping(Mappings(), control),
                                                  Mappings().Keys[ButtonNumber(control)]);
  list_.SetString(static_cast<int>(row), ControlName(control) + "\t" + summary);
}
