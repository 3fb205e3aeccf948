/*
 * Edits the value range, dead and edge zones, curve and mode of joystick axes, with a live picture
 * of the result. The joystick's place and the list row select one shape; valid edits go straight
 * into it and then redraw the row and the picture. Joystick moves arriving while the dialog is
 * open feed one touch tracker per joystick, which moves the marker or switches to the axis being
 * touched. Switching by list, chooser or touch is refused while an enabled number field is
 * invalid.
 */
#include "ui/curves_dialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ui/joystick_chooser.h"
#include "ui/range_check.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"
#include "ui/shape_picture.h"
#include "ui/shape_summary.h"

namespace {

// Text limits, the terminator counted as the other dialogs count it.
constexpr unsigned kRangeTextLimit = 7;  // "+16383"
constexpr unsigned kZoneTextLimit = 7;   // "+32767"
constexpr unsigned kCurveTextLimit = 5;  // "-100"
constexpr unsigned kNumberTextLimit = 5;

// Each call puts a new validator in place of the field's former one, which CheckRanges relies on
// when the range changes.
void Check(win::Edit& edit, std::int32_t lowest, std::int32_t highest) {
  edit.SetValidator(std::make_unique<RangeCheck>(lowest, highest));
}

}  // namespace

std::string AxisName(std::size_t axis) {
  return std::string(1, kShapedAxisLetters[axis]) + " Axis";
}

CurvesDialog::CurvesDialog(win::Window* owner, std::vector<JoystickAxes>& joysticks,
                           DialogCapture::Settings capture)
    : win::Dialog(owner, CurvesTemplate()),
      joysticks_(joysticks),
      capture_(capture),
      list_(this, kCurvesList),
      low_(this, kCurvesLow, kRangeTextLimit),
      high_(this, kCurvesHigh, kRangeTextLimit),
      dead_(this, kCurvesDead, kZoneTextLimit),
      edge_(this, kCurvesEdge, kZoneTextLimit),
      curve_(this, kCurvesCurve, kCurveTextLimit),
      curveSlider_(this, kCurvesCurveSlider),
      modes_{
          {{this, kCurvesFirstMode}, {this, kCurvesFirstMode + 1}, {this, kCurvesFirstMode + 2}}},
      data2_(this, kCurvesData2, kNumberTextLimit),
      fine_(this, kCurvesFine),
      picture_(this, kCurvesPicture),
      label_(this, kCurvesLabel),
      chooser_(this, kCurvesJoystick) {
  Respond(*this, Responses());
  Respond(*this, MoveResponses());
  // The last known X and Y set the reference points and the marker's position at once; otherwise
  // the first move of each axis would only set the reference and not count as a touch.
  for (const JoystickAxes& joystick : joysticks_) {
    if (joystick.lastMove) {
      touches_[joystick.joyId].Seen(MM_JOY1MOVE, *joystick.lastMove);
    }
  }
  // Only the fixed ranges are set here; Low and High depend on the axis shown and get theirs in
  // CheckRanges.
  Check(dead_, 0, kMostZonePositions);
  Check(edge_, 0, kMostZonePositions);
  Check(curve_, -kCurveLimit, kCurveLimit);
  Check(data2_, 0, 127);
}

win::ResponseTable<CurvesDialog> CurvesDialog::Responses() {
  using win::EvCommand;
  using win::EvMessage;
  static constexpr win::ResponseEntry<CurvesDialog> table[] = {
      EvCommand(kCurvesList, &CurvesDialog::ListNotified),
      EvCommand(kCurvesLow, &CurvesDialog::FieldEdited),
      EvCommand(kCurvesHigh, &CurvesDialog::FieldEdited),
      EvCommand(kCurvesDead, &CurvesDialog::FieldEdited),
      EvCommand(kCurvesEdge, &CurvesDialog::FieldEdited),
      EvCommand(kCurvesCurve, &CurvesDialog::FieldEdited),
      EvCommand(kCurvesData2, &CurvesDialog::FieldEdited),
      EvCommand(kCurvesCurveSlider, &CurvesDialog::SliderMoved),
      EvCommand(kCurvesFirstMode, &CurvesDialog::ModeChosen),
      EvCommand(kCurvesFirstMode + 1, &CurvesDialog::ModeChosen),
      EvCommand(kCurvesFirstMode + 2, &CurvesDialog::ModeChosen),
      EvCommand(kCurvesFine, &CurvesDialog::FineClicked),
      EvCommand(kCurvesJoystick, &CurvesDialog::JoystickChosen),
  };
  return table;
}

// Every joystick's axes' moves, when the dialog captures for itself.
win::ResponseTable<CurvesDialog> CurvesDialog::MoveResponses() {
  constexpr std::uint16_t kMoves[] = {MM_JOY1MOVE, MM_JOY1ZMOVE, MM_JOY1RMOVE, MM_JOY1UMOVE,
                                      MM_JOY1VMOVE};
  static constexpr auto table = [&] {
    // One entry for each pair of joystick and axis message; the array's size must match what the
    // two loops fill in.
    std::array<win::ResponseEntry<CurvesDialog>, std::size(kMoves) * JOY_MAXJOYSTICKS> entries{};
    std::size_t entry = 0;
    for (std::uint16_t joyId = JOYSTICKID1; joyId < JOYSTICKID1 + JOY_MAXJOYSTICKS; ++joyId) {
      for (const std::uint16_t message : kMoves) {
        entries[entry++] = win::EvMessage(JoyMessage(joyId, message), &CurvesDialog::EvJoystick);
      }
    }
    return entries;
  }();
  return table;
}

// The capture started in SetupWindow ends here, whatever the result, so the dialog has to be run
// through Run and not Execute alone.
int CurvesDialog::Run() {
  const int result = Execute();
  capture_.End();
  return result;
}

void CurvesDialog::SetupWindow() {
  win::Dialog::SetupWindow();
  curveSlider_.SetRange(-kCurveLimit, kCurveLimit);
  SetUpJoystickChooser(chooser_, label_, joysticks_);
  ShowJoystick(0);
  // Capture starts last, once the rows, fields and slider range exist for the incoming moves to
  // act on.
  capture_.Start(Handle());
}

void CurvesDialog::ShowJoystick(std::size_t place) {
  place_ = place;
  list_.ClearList();
  const JoystickAxes& joystick = joysticks_[place];
  // The rows follow joystick.axes while mappings and shapes go by axis number: with axes {0, 1,
  // 3}, row 2 edits axis 3.
  for (const std::size_t axis : joystick.axes) {
    list_.AddString(AxisName(axis) + "\t" +
                    ShapeSummary(joystick.mappings[axis], joystick.shapes[axis]));
  }
  row_ = 0;
  if (!joystick.axes.empty()) {
    list_.SetSelIndex(0);
    ShowAxis(0);
  }
}

void CurvesDialog::Seen(const win::Message& message) {
  const std::optional<JoyMessageParts> parts = SplitJoyMessage(message.Number);
  if (!parts || joysticks_.empty()) {
    return;
  }
  AxisTouch& touch = touches_[parts->joyId];
  const bool shownJoystick = joysticks_[place_].joyId == parts->joyId;
  // Read before Seen below overwrites the position, so the marker is redrawn only when the shown
  // axis really moved.
  const auto before = shownJoystick && !Axes().empty() ? touch.Position(Axis()) : std::nullopt;
  const std::optional<std::size_t> touched = touch.Seen(parts->joy1Message, message.LParam);
  for (std::size_t place = 0; touched && place < joysticks_.size(); ++place) {
    const std::vector<std::size_t>& axes = joysticks_[place].axes;
    const auto row = std::find(axes.begin(), axes.end(), *touched);
    const auto at = static_cast<std::size_t>(row - axes.begin());
    // Passed over are other joysticks, axes without a row, the row already shown and, while a
    // field is invalid, every row; the move then still reaches the marker check below.
    if (joysticks_[place].joyId != parts->joyId || row == axes.end() ||
        (place == place_ && at == row_) || !FieldsValid()) {
      continue;
    }
    if (place != place_) {
      chooser_.SetSelIndex(static_cast<int>(place));
      // ShowJoystick selects row 0 first; the touched row replaces it next.
      ShowJoystick(place);
    }
    list_.SetSelIndex(static_cast<int>(at));
    ShowAxis(at);
    return;
  }
  if (shownJoystick && !Axes().empty() && touch.Position(Axis()) != before) {
    ShowMarker();
  }
}

// Another joystick chosen while a field does not pass its check goes back to the one edited, as
// another row does.
void CurvesDialog::JoystickChosen(win::Message& message) {
  const int place = chooser_.GetSelIndex();
  if (win::NotificationCode(message.LParam) != win::CBN_SELCHANGE || place < 0) {
    return;
  }
  if (!FieldsValid()) {
    chooser_.SetSelIndex(static_cast<int>(place_));
  } else if (static_cast<std::size_t>(place) != place_) {
    // Choosing the joystick already shown does not get here, so its row stays selected.
    ShowJoystick(static_cast<std::size_t>(place));
  }
}

void CurvesDialog::EvJoystick(win::Message& message) {
  Seen(message);
}

// A row chosen while a field does not pass its check goes back to the axis being edited: its
// field has reported already, as the focus left it.
void CurvesDialog::ListNotified(win::Message& message) {
  if (win::NotificationCode(message.LParam) != win::LBN_SELCHANGE || Axes().empty()) {
    return;
  }
  const int row = list_.GetSelIndex();
  if (row < 0 || !FieldsValid()) {
    list_.SetSelIndex(static_cast<int>(row_));
  } else if (static_cast<std::size_t>(row) != row_) {
    ShowAxis(static_cast<std::size_t>(row));
  }
}

// Every text that passes its check reaches the shape at once; one that does not waits.
void CurvesDialog::FieldEdited(win::Message& message) {
  win::Edit* edit = NumberField(message.WParam);
  // The field is null for a command id that is no number field, and an invalid text leaves the
  // shape's former value in force.
  if (edit == nullptr || !edit->IsValid(false)) {
    return;
  }
  const std::int32_t value = ReadDecimal(edit->GetText()).value_or(0);
  AxisShape& shape = Shape();
  if (edit == &low_) {
    shape.Low = value;
  } else if (edit == &high_) {
    shape.High = value;
  } else if (edit == &dead_) {
    shape.Dead = value;
  } else if (edit == &edge_) {
    shape.Edge = value;
  } else if (edit == &curve_) {
    shape.Curve = value;
    curveSlider_.SetPos(value);
  } else {
    shape.Data2 = static_cast<std::uint8_t>(value);
  }
  ShowChanges();
}

void CurvesDialog::SliderMoved(win::Message&) {
  Shape().Curve = curveSlider_.GetPos();
  curve_.SetText(std::to_string(Shape().Curve));
  ShowChanges();
}

void CurvesDialog::ModeChosen(win::Message& message) {
  // The three mode buttons have consecutive ids in AxisMode's order: kCurvesFirstMode + 1 gives
  // mode 1.
  Shape().Mode = static_cast<AxisMode>(message.WParam - kCurvesFirstMode);
  EnableFields();
  ShowChanges();
}

// The range of Low and High follows: an unset one shows the new end of the kind's range, and a
// text that passes its check only now reaches the shape.
void CurvesDialog::FineClicked(win::Message&) {
  AxisShape& shape = Shape();
  shape.Fine = fine_.GetCheck() == win::BF_CHECKED;
  // Computed after Fine has changed, since the highest value depends on it.
  const std::int32_t top = HighestAxisValue(Mapping(), shape);
  CheckRanges();
  if (!shape.High) {
    high_.SetText(std::to_string(top));
  }
  const auto reread = [](win::Edit& edit, std::optional<std::int32_t>& end, std::int32_t shown) {
    const std::optional<std::int32_t> typed = ReadDecimal(edit.GetText());
    // Comparing with the default keeps an unset end unset: a High that only shows top is not
    // stored, or it would stop following the range at the next change of Fine.
    if (edit.IsValid(false) && typed != end.value_or(shown)) {
      end = typed;
    }
  };
  reread(low_, shape.Low, 0);
  reread(high_, shape.High, top);
  ShowChanges();
}

void CurvesDialog::ShowAxis(std::size_t row) {
  // Set first, because the shape, mapping and axis used below are those of row_.
  row_ = row;
  const AxisShape& shape = Shape();
  CheckRanges();
  low_.SetText(std::to_string(shape.Low.value_or(0)));
  // An unset High shows the top of the range without being stored.
  high_.SetText(std::to_string(shape.High.value_or(HighestAxisValue(Mapping(), shape))));
  dead_.SetText(std::to_string(shape.Dead));
  edge_.SetText(std::to_string(shape.Edge));
  curve_.SetText(std::to_string(shape.Curve));
  curveSlider_.SetPos(shape.Curve);
  for (std::size_t mode = 0; mode < modes_.size(); ++mode) {
    modes_[mode].SetCheck(static_cast<std::size_t>(shape.Mode) == mode ? win::BF_CHECKED
                                                                       : win::BF_UNCHECKED);
  }
  data2_.SetText(std::to_string(shape.Data2));
  fine_.SetCheck(shape.Fine ? win::BF_CHECKED : win::BF_UNCHECKED);
  EnableFields();
  ShowChanges();
}

// The limit depends on both the mapping and the shape's Fine flag, so this runs on a change of
// axis and of Fine, before the texts are judged.
void CurvesDialog::CheckRanges() {
  const std::int32_t top = HighestAxisValue(Mapping(), Shape());
  Check(low_, 0, top);
  Check(high_, 0, top);
}

void CurvesDialog::EnableFields() {
  fine_.EnableWindow(Mapping().Event == kEventController);
  data2_.EnableWindow(Shape().Mode == AxisMode::Split && KindCarriesNumber(Mapping().Event));
}

void CurvesDialog::ShowChanges() {
  list_.SetString(static_cast<int>(row_),
                  AxisName(Axis()) + "\t" + ShapeSummary(Mapping(), Shape()));
  shown_ = ShapePicture(Mapping(), Shape());
  ShowMarker();
}

// shown_ keeps the computed curve, so a move changes just the marker. Before the axis was seen
// there is none.
void CurvesDialog::ShowMarker() {
  const std::optional<std::uint16_t> position = Touch().Position(Axis());
  shown_.Marker =
      position ? std::optional(ShapeMarker(*position, Mapping(), Shape())) : std::nullopt;
  picture_.SetPlot(shown_);
}

// NumberField and FieldsValid both go through this list, so a field left out would be neither
// written to the shape nor checked.
std::array<win::Edit*, 6> CurvesDialog::NumberFields() {
  return {&low_, &high_, &dead_, &edge_, &curve_, &data2_};
}

win::Edit* CurvesDialog::NumberField(int id) {
  for (win::Edit* edit : NumberFields()) {
    if (edit->Id() == id) {
      return edit;
    }
  }
  return nullptr;
}

bool CurvesDialog::FieldsValid() {
  for (win::Edit* edit : NumberFields()) {
    // Disabled fields are skipped, so a bad number left in Data2 does not block switching rows
    // when the mode has no use for it.
    if (edit->IsWindowEnabled() && !edit->IsValid(false)) {
      return false;
    }
  }
  return true;
}
