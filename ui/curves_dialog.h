#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/axis_shaping.h"
#include "core/mapping.h"
#include "platform/mm/joystick_system.h"
#include "platform/win/combo_box.h"
#include "platform/win/dialog.h"
#include "platform/win/list_box.h"
#include "platform/win/plot.h"
#include "platform/win/track_bar.h"
#include "ui/axis_touch.h"
#include "ui/dialog_capture.h"

// One joystick's part of "&Curves and Ranges...": its item in the chooser ("Joystick 2 – Gamepad"),
// the listed axes' places in the shapes (0 X, 1 Y, then Z to V), in order, their mappings, the
// shapes the dialog edits in place, and the lParam of the last move of X and Y of the main
// window's capture, where they stand as the dialog opens, if known (a touch of them is measured
// from there).
struct JoystickAxes {
  std::uint16_t joyId = JOYSTICKID1;
  std::string name;
  std::vector<std::size_t> axes;
  std::array<MoveMsg, kShapedAxisCount> mappings{};
  std::array<AxisShape, kShapedAxisCount> shapes{};
  std::optional<std::uint32_t> lastMove;
};

// The dialog of "&Curves and Ranges...": a joystick's axes, one row each with a summary of its
// mapping and shape, and for the selected axis the fields of its shape (Low, High, Dead zone,
// Edge, Curve with its slider, the mode, the second number of a split, 14-bit pairs) and a
// picture of the value sent against the stick's position, with a dot where the stick stands now.
//
// The shapes it is given change as the fields do, from every text that passes its check, so the
// row and the picture follow the typing; whoever runs it keeps them only when it ends with OK.
// Another axis is chosen (in the list, or by touching it on the joystick) only while every field
// passes its check. Low and High are checked against the kind's range (HighestAxisValue), so
// against 0 to 16383 once "14-bit pairs" is checked; an unset Low or High shows the kind's end,
// and stays unset until the user types another value. The second number is for a split of a
// kind with a number, and 14-bit pairs for a Controller; each is grayed otherwise.
//
// It hears the joystick as "&More Controls..." does: through Seen from the main window's
// capture, or by a capture of its own (DialogCapture). With several joysticks connected, a
// chooser in the place of the line above the rows names each, the rows are the chosen
// joystick's, and touching an axis of another joystick chooses it and the axis's row; another
// joystick is chosen only while every field passes its check, as another axis is.
class CurvesDialog : public win::Dialog {
 public:
  CurvesDialog(win::Window* owner, std::vector<JoystickAxes>& joysticks,
               DialogCapture::Settings capture);

  // Runs the dialog (Execute), its own capture, if any, ended when it ends.
  int Run();
  // A message of any joystick as the main window received it.
  void Seen(const win::Message& message);

 protected:
  void SetupWindow() override;

 private:
  static win::ResponseTable<CurvesDialog> Responses();
  static win::ResponseTable<CurvesDialog> MoveResponses();
  void EvJoystick(win::Message& message);
  void ListNotified(win::Message& message);
  void FieldEdited(win::Message& message);
  void SliderMoved(win::Message& message);
  void ModeChosen(win::Message& message);
  void FineClicked(win::Message& message);
  void JoystickChosen(win::Message& message);
  // Lists the axes of the joystick at this place of the list given, the first selected.
  void ShowJoystick(std::size_t place);

  // Fills the fields from the row's axis and makes it the one edited.
  void ShowAxis(std::size_t row);
  void CheckRanges();
  void EnableFields();
  // The row's summary and the picture, after the shape changed.
  void ShowChanges();
  void ShowMarker();
  // Whether every enabled number field passes its check, without a word if not.
  bool FieldsValid();
  std::array<win::Edit*, 6> NumberFields();
  win::Edit* NumberField(int id);
  const std::vector<std::size_t>& Axes() const { return joysticks_[place_].axes; }
  std::size_t Axis() const { return Axes()[row_]; }
  AxisShape& Shape() { return joysticks_[place_].shapes[Axis()]; }
  const MoveMsg& Mapping() const { return joysticks_[place_].mappings[Axis()]; }
  AxisTouch& Touch() { return touches_[joysticks_[place_].joyId]; }

  std::vector<JoystickAxes>& joysticks_;
  std::size_t place_ = 0;  // the joystick shown, its place in joysticks_
  std::size_t row_ = 0;
  win::PlotData shown_;
  std::array<AxisTouch, JOY_MAXJOYSTICKS> touches_;  // each joystick's own
  DialogCapture capture_;
  win::ListBox list_;
  win::Edit low_;
  win::Edit high_;
  win::Edit dead_;
  win::Edit edge_;
  win::Edit curve_;
  win::TrackBar curveSlider_;
  std::array<win::RadioButton, 3> modes_;
  win::Edit data2_;
  win::CheckBox fine_;
  win::Plot picture_;
  win::Control label_;
  win::ComboBox chooser_;
};

// The name of an axis by its place in the shapes: "X Axis" to "V Axis".
std::string AxisName(std::size_t axis);
