/*
 * Holds the main menu, the main window and the dialogs as tables of constant data, laid out like a
 * Win32 resource script. Each function builds its table in a local static on the first call and
 * returns a reference to that same object from then on. The named ids come from ui/resource_ids.h,
 * which the code that reaches the items shares. The order of the controls is part of the data:
 * under Win32 rules it sets the Tab order and, with WS_GROUP, which controls form a group.
 */
#include "ui/resources.h"

#include "ui/resource_ids.h"

using win::ControlClass;
using win::DialogTemplate;
using win::MenuItem;
using win::MenuPopup;
using win::MenuSeparator;
using win::MenuTemplate;

namespace {

// Base of the controls' styles. The two joystick choosers use WS_CHILD without WS_VISIBLE instead,
// so they start hidden; giving them kChild would show them together with the label they share a
// place with.
constexpr std::uint32_t kChild = win::WS_CHILD | win::WS_VISIBLE;
// Frame of the dialogs; the main window spells out its own, with a minimize box and no
// DS_MODALFRAME. In the tables that use it, OK is button 1 and Cancel is button 2, the standard
// IDOK and IDCANCEL; Esc sends the latter in a Win32 dialog.
constexpr std::uint32_t kDialog =
    win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME;
// Sets only the look and the Tab stop. There is no ES_NUMBER, so the style does not hold the user
// to digits: ResolutionDialog gets its limits from a RangeCheck, and the fields for names can
// share this style.
constexpr std::uint32_t kNumberField = kChild | win::ES_LEFT | win::WS_BORDER | win::WS_TABSTOP;
// Auto radio buttons clear the others of their group by themselves. A group runs from a control
// with WS_GROUP up to the next one that has it, so a WS_GROUP put between two radio buttons would
// let both be checked.
constexpr std::uint32_t kRadio = kChild | win::BS_AUTORADIOBUTTON;

}  // namespace

// The order on the bar counts: Out 0, Start 1, Stop 2, Sett. 3 and Presets 4. The last is
// kPresetsMenuPosition, so an item put in front of it shifts that number. Stop starts grayed while
// Start does not; Rename and Delete start grayed too, since they act on the chosen preset.
const MenuTemplate& MainMenu() {
  // The Out popup starts with None alone, id 201. The ids for the mapper, 202, and for the
  // devices, 203 + k, are left free by the other items: with at most 97 devices the last is 203 +
  // 96 = 299, one below Start's 300.
  static const MenuTemplate menu{
      20,
      {
          MenuPopup("&Out", {MenuItem("&None", kCommandOutNone), MenuSeparator()}),
          MenuItem("St&art", kCommandStart),
          MenuItem("Sto&p", kCommandStop, win::MF_GRAYED),
          MenuPopup("&Sett.",
                    {
                        MenuItem("&Resolution", kCommandResolution),
                        MenuSeparator(),
                        MenuItem("&X axis", kCommandXAxis),
                        MenuItem("&Y axis", kCommandYAxis),
                        MenuSeparator(),
                        MenuItem("Button &A", kCommandButtonA),
                        MenuItem("Button &B", kCommandButtonB),
                        MenuSeparator(),
                        MenuItem("&Joystick Panel", kCommandJoystickPanel),
                        MenuSeparator(),
                        MenuItem("&More Controls...", kCommandMoreControls),
                        MenuItem("&Curves and Ranges...", kCommandCurves),
                        MenuItem("Built-in &Synth...", kCommandBuiltInSynth),
                    }),
          // The presets by name come before these items, each time the popup opens. Its Alt
          // letter is R: P stops the capture.
          MenuPopup("P&resets",
                    {
                        MenuItem("&Save As...", kCommandPresetSaveAs),
                        MenuItem("&Rename...", kCommandPresetRename, win::MF_GRAYED),
                        MenuItem("&Delete...", kCommandPresetDelete, win::MF_GRAYED),
                        MenuSeparator(),
                        MenuItem("Preset &Buttons...", kCommandPresetButtons),
                    }),
      }};
  return menu;
}

// Only this template carries a menu; the dialogs pass nullptr. The pointer stays valid because
// MainMenu's table is a static, and the call here builds that table first if it has not been asked
// for yet.
const DialogTemplate& MainWindowTemplate() {
  static const DialogTemplate dialog{
      "10",
      win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_MINIMIZEBOX,
      17,
      51,
      110,
      13,
      "VelvixDlg",
      &MainMenu(),
      "Velvix",
      {
          {ControlClass::Static, -1, "", 1, 1, 108, 11, kChild | win::SS_BLACKFRAME},
          {ControlClass::Static, kControlXText, "X", 3, 3, 45, 8,
           kChild | win::WS_GROUP | win::SS_LEFT},
          {ControlClass::Static, kControlYText, "Y", 56, 3, 45, 8,
           kChild | win::WS_GROUP | win::SS_LEFT},
      }};
  return dialog;
}

// Note is disabled here but keeps its place: the event ids follow the order of EventCodes, so
// Controller must stay kControlFirstEvent + 3 = 104. Taking the row out and closing the gap would
// make each later button stand for another kind. The radio buttons' group begins at NONE and ends
// before the Channel box, the next control with WS_GROUP.
const DialogTemplate& MoveMessageTemplate() {
  static const DialogTemplate dialog{
      "MOVMSG",
      kDialog,
      19,
      10,
      136,
      138,
      "",
      nullptr,
      "Move Messages",
      {
          {ControlClass::Button, 1, "&Ok", 36, 121, 32, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 72, 121, 32, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Button, 100, "Event", 4, 13, 64, 102, kChild | win::BS_GROUPBOX},
          {ControlClass::Button, kControlFirstEvent, "NONE", 10, 25, 52, 12,
           kRadio | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, kControlFirstEvent + 1, "Note", 10, 37, 52, 12,
           kRadio | win::WS_DISABLED},
          {ControlClass::Button, kControlFirstEvent + 2, "Key Pressure", 10, 49, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 3, "Controller", 10, 61, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 4, "Program", 10, 73, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 5, "Aftertouch", 10, 85, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 6, "Pitch Bend", 10, 97, 52, 12, kRadio},
          {ControlClass::Button, 140, "Channel", 72, 13, 60, 32,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Edit, kControlChannel, "", 96, 25, 28, 12, kNumberField},
          {ControlClass::Button, 110, "Data 1", 72, 49, 60, 36,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Edit, kControlData1, "", 96, 65, 28, 12, kNumberField},
          {ControlClass::Button, 120, "Value", 72, 85, 60, 30,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Button, kControlReverse, "reverse", 80, 97, 44, 12,
           kChild | win::BS_AUTOCHECKBOX | win::WS_TABSTOP},
          {ControlClass::Static, kControlTitle, "---", 4, 4, 128, 8,
           kChild | win::SS_CENTER | win::WS_GROUP},
      }};
  return dialog;
}

// Here all seven events can be picked, and the radio group begins at the Event box, which has the
// WS_GROUP that NONE lacks. Ids count only within one dialog: 121 is the Dn field here and the
// reverse box in "MOVMSG", so code written for one does not fit the other.
const DialogTemplate& ButtonMessageTemplate() {
  static const DialogTemplate dialog{
      "BUTMSG",
      kDialog,
      19,
      9,
      136,
      139,
      "",
      nullptr,
      "Button Messages",
      {
          {ControlClass::Button, 1, "&Ok", 36, 122, 32, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 72, 122, 32, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Button, 100, "Event", 4, 14, 64, 102,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Button, kControlFirstEvent, "NONE", 10, 26, 52, 12,
           kRadio | win::WS_TABSTOP},
          {ControlClass::Button, kControlFirstEvent + 1, "Note", 10, 38, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 2, "Key Pressure", 10, 50, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 3, "Controller", 10, 62, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 4, "Program", 10, 74, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 5, "Aftertouch", 10, 86, 52, 12, kRadio},
          {ControlClass::Button, kControlFirstEvent + 6, "Pitch Bend", 10, 98, 52, 12, kRadio},
          {ControlClass::Button, 140, "Channel", 72, 14, 60, 28,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Edit, kControlChannel, "", 96, 26, 28, 12, kNumberField},
          {ControlClass::Button, 110, "Data 1", 72, 42, 60, 28,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Edit, kControlData1, "", 96, 54, 28, 12, kNumberField},
          {ControlClass::Button, 120, "Value", 72, 70, 60, 46,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Edit, kControlDown, "", 96, 82, 28, 12, kNumberField},
          {ControlClass::Edit, kControlUp, "", 96, 98, 28, 12, kNumberField},
          {ControlClass::Static, -1, "Dn", 76, 84, 16, 8, kChild | win::SS_RIGHT | win::WS_GROUP},
          {ControlClass::Static, -1, "Up", 76, 100, 16, 8, kChild | win::SS_RIGHT | win::WS_GROUP},
          {ControlClass::Static, kControlTitle, "---", 4, 4, 128, 8,
           kChild | win::SS_CENTER | win::WS_GROUP},
      }};
  return dialog;
}

// The two fields are listed before the buttons, so Tab starts at the threshold. ResolutionDialog
// attaches to them by kControlThreshold and kControlPeriod, 102 and 104; the labels take 101 and
// 103. The limits are not in this table, because the period's come from the driver and are given
// to the dialog's constructor.
const DialogTemplate& ResolutionTemplate() {
  static const DialogTemplate dialog{
      "JOYRES",
      kDialog,
      18,
      18,
      142,
      67,
      "",
      nullptr,
      "Joystick Resolution",
      {
          {ControlClass::Edit, kControlThreshold, "", 92, 10, 40, 12, kNumberField},
          {ControlClass::Edit, kControlPeriod, "", 92, 31, 40, 12, kNumberField},
          {ControlClass::Button, 1, "&OK", 35, 48, 32, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 75, 48, 32, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Static, 101, "Movement Threshold", 5, 11, 80, 12,
           kChild | win::SS_RIGHT | win::WS_GROUP},
          {ControlClass::Static, 103, "Polling period (ms)", 4, 32, 80, 12,
           kChild | win::SS_RIGHT | win::WS_GROUP},
      }};
  return dialog;
}

// Edit is the default button, not OK, so Enter in the list gives Edit's command and not OK's.
// LBS_NOTIFY makes the list report selection changes and double clicks to the dialog.
const DialogTemplate& MoreControlsTemplate() {
  // The chooser, 1 to 13 down, overlaps the label at 4 to 12, and both end above the list at 14.
  // Code that shows the one has to hide the other.
  static const DialogTemplate dialog{
      "MORECTL",
      kDialog,
      19,
      10,
      196,
      160,
      "",
      nullptr,
      "More Controls",
      {
          {ControlClass::Static, kMoreControlsLabel,
           "Press a control on the joystick to find its row.", 4, 4, 188, 8,
           kChild | win::SS_LEFT | win::WS_GROUP},
          // In the label's place, shown only when several joysticks are connected.
          {ControlClass::ComboBox, kMoreControlsJoystick, "", 4, 1, 188, 12,
           win::WS_CHILD | win::WS_TABSTOP | win::WS_GROUP},
          {ControlClass::ListBox, kMoreControlsList, "", 4, 14, 188, 122,
           kChild | win::WS_BORDER | win::WS_TABSTOP | win::LBS_NOTIFY | win::WS_GROUP},
          {ControlClass::Button, kMoreControlsEdit, "&Edit...", 4, 142, 40, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, kMoreControlsMessages, "&Messages...", 48, 142, 52, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Button, 1, "&OK", 108, 142, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 152, 142, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
      }};
  return dialog;
}

// Without ES_AUTOHSCROLL a single-line Win32 field takes no more text than fits its width, so the
// SoundFont field adds it for long entries. The range "-40 to +17" is only a label: the table
// enforces nothing, and the words have to change along with whatever checks the gain.
const DialogTemplate& SynthTemplate() {
  static const DialogTemplate dialog{
      "SYNTHSET",
      kDialog,
      19,
      10,
      220,
      118,
      "",
      nullptr,
      "Built-in Synth",
      {
          {ControlClass::Static, -1, "SoundFont", 4, 6, 212, 8,
           kChild | win::SS_LEFT | win::WS_GROUP},
          {ControlClass::Edit, kSynthSoundFont, "", 4, 16, 168, 12,
           kNumberField | win::ES_AUTOHSCROLL | win::WS_GROUP},
          {ControlClass::Button, kSynthBrowse, "&Browse...", 176, 15, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Static, kSynthNote, "", 4, 31, 212, 16,
           kChild | win::SS_LEFT | win::WS_GROUP},
          {ControlClass::Static, -1, "Gain (dB)", 4, 52, 44, 8,
           kChild | win::SS_LEFT | win::WS_GROUP},
          {ControlClass::Edit, kSynthGain, "", 50, 50, 28, 12, kNumberField | win::WS_GROUP},
          {ControlClass::Static, -1, "-40 to +17", 82, 52, 60, 8,
           kChild | win::SS_LEFT | win::WS_GROUP},
          {ControlClass::Button, kSynthReverb, "&Reverb", 4, 66, 60, 12,
           kChild | win::BS_AUTOCHECKBOX | win::WS_TABSTOP | win::WS_GROUP},
          {ControlClass::Button, kSynthChorus, "&Chorus", 4, 80, 60, 12,
           kChild | win::BS_AUTOCHECKBOX | win::WS_TABSTOP},
          {ControlClass::Button, 1, "&OK", 132, 98, 40, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 176, 98, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
      }};
  return dialog;
}

// Three columns share one bottom line at 166: the curve's slider (152 + 14), the 14-bit box (154 +
// 12) and the picture (82 + 84), with the buttons below from 172. The five fields on the left are
// 14 apart from 82 to 138, so another row there means moving the slider and the buttons.
const DialogTemplate& CurvesTemplate() {
  // WS_GROUP on a label also closes the group before it: the "Second number" label ends the radio
  // buttons' group, which starts at "Whole travel".
  constexpr std::uint32_t kLabel = kChild | win::SS_LEFT | win::WS_GROUP;
  // The mode buttons' ids, 121 to 123, follow AxisMode, so a caption moved to another id would
  // pick a different mode. Curve has both a field and a track bar, and nothing in the table ties
  // the two together. The picture has no WS_TABSTOP, so Tab passes over it.
  static const DialogTemplate dialog{
      "CURVES",
      kDialog,
      19,
      10,
      320,
      190,
      "",
      nullptr,
      "Curves and Ranges",
      {
          {ControlClass::Static, kCurvesLabel,
           "Press or move an axis on the joystick to find its row.", 4, 4, 312, 8, kLabel},
          // In the label's place, shown only when several joysticks are connected.
          {ControlClass::ComboBox, kCurvesJoystick, "", 4, 1, 312, 12,
           win::WS_CHILD | win::WS_TABSTOP | win::WS_GROUP},
          {ControlClass::ListBox, kCurvesList, "", 4, 14, 312, 62,
           kChild | win::WS_BORDER | win::WS_TABSTOP | win::LBS_NOTIFY | win::WS_GROUP},
          {ControlClass::Static, -1, "Low", 4, 84, 52, 8, kLabel},
          {ControlClass::Edit, kCurvesLow, "", 58, 82, 34, 12, kNumberField},
          {ControlClass::Static, -1, "High", 4, 98, 52, 8, kLabel},
          {ControlClass::Edit, kCurvesHigh, "", 58, 96, 34, 12, kNumberField},
          {ControlClass::Static, -1, "Dead zone", 4, 112, 52, 8, kLabel},
          {ControlClass::Edit, kCurvesDead, "", 58, 110, 34, 12, kNumberField},
          {ControlClass::Static, -1, "Edge", 4, 126, 52, 8, kLabel},
          {ControlClass::Edit, kCurvesEdge, "", 58, 124, 34, 12, kNumberField},
          {ControlClass::Static, -1, "Curve", 4, 140, 52, 8, kLabel},
          {ControlClass::Edit, kCurvesCurve, "", 58, 138, 34, 12, kNumberField},
          {ControlClass::TrackBar, kCurvesCurveSlider, "", 4, 152, 90, 14,
           kChild | win::WS_TABSTOP},
          {ControlClass::Button, -1, "Mode", 100, 80, 100, 52,
           kChild | win::BS_GROUPBOX | win::WS_GROUP},
          {ControlClass::Button, kCurvesFirstMode, "&Whole travel", 106, 92, 90, 12,
           kRadio | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, kCurvesFirstMode + 1, "From the &centre", 106, 104, 90, 12,
           kRadio},
          {ControlClass::Button, kCurvesFirstMode + 2, "S&plit at the centre", 106, 116, 90, 12,
           kRadio},
          {ControlClass::Static, -1, "Second number", 100, 140, 62, 8, kLabel},
          {ControlClass::Edit, kCurvesData2, "", 166, 138, 34, 12, kNumberField},
          {ControlClass::Button, kCurvesFine, "&14-bit pairs", 100, 154, 100, 12,
           kChild | win::BS_AUTOCHECKBOX | win::WS_TABSTOP},
          {ControlClass::Plot, kCurvesPicture, "Value sent against stick position", 206, 82, 110,
           84, kChild},
          {ControlClass::Button, 1, "&OK", 206, 172, 52, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 264, 172, 52, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
      }};
  return dialog;
}

// As in "MORECTL", Edit is the default button and OK is not. The explanation breaks its line at
// the \n and has 16 units of height, two lines of 8; a third line would be cut off.
const DialogTemplate& ButtonPressesTemplate() {
  static const DialogTemplate dialog{
      "BUTPRESS",
      kDialog,
      19,
      10,
      196,
      126,
      "",
      nullptr,
      "Button Presses",
      {
          {ControlClass::Static, kControlTitle, "---", 4, 4, 188, 8,
           kChild | win::SS_CENTER | win::WS_GROUP},
          {ControlClass::Static, -1,
           "Sent in number order: on a press each one's Dn,\non the release each one's Up.", 4, 14,
           188, 16, kChild | win::SS_LEFT | win::WS_GROUP},
          {ControlClass::ListBox, kPressesList, "", 4, 32, 188, 52,
           kChild | win::WS_BORDER | win::WS_TABSTOP | win::LBS_NOTIFY | win::WS_GROUP},
          {ControlClass::Button, kPressesLatch, "&Latch: a press sends Dn, the next press Up", 4,
           88, 188, 12, kChild | win::BS_AUTOCHECKBOX | win::WS_TABSTOP | win::WS_GROUP},
          {ControlClass::Button, kPressesEdit, "&Edit...", 4, 108, 40, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 1, "&OK", 108, 108, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 152, 108, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
      }};
  return dialog;
}

// The prompt runs from 6 to 22 and the field begins right there, so two lines of prompt fit and
// more would be cut off. The field scrolls sideways for names wider than it is.
const DialogTemplate& PresetNameTemplate() {
  static const DialogTemplate dialog{
      "PRESETNAME",
      kDialog,
      19,
      10,
      260,
      58,
      "",
      nullptr,
      "Preset Name",
      {
          {ControlClass::Static, kPresetPrompt, "", 4, 6, 252, 16,
           kChild | win::SS_LEFT | win::WS_GROUP},
          {ControlClass::Edit, kPresetName, "", 4, 22, 252, 12,
           kNumberField | win::ES_AUTOHSCROLL | win::WS_GROUP},
          {ControlClass::Button, 1, "&OK", 172, 40, 40, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 216, 40, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
      }};
  return dialog;
}

// Shares kPresetPrompt with "PRESETNAME" but has no name field, so code that needs kPresetName
// cannot use this table. The prompt has 24 units, three lines, and OK is the default, so Enter
// accepts.
const DialogTemplate& PresetAskTemplate() {
  static const DialogTemplate dialog{
      "PRESETASK",
      kDialog,
      19,
      10,
      260,
      50,
      "",
      nullptr,
      "Presets",
      {
          {ControlClass::Static, kPresetPrompt, "", 4, 6, 252, 24,
           kChild | win::SS_LEFT | win::WS_GROUP},
          {ControlClass::Button, 1, "&OK", 172, 32, 40, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 216, 32, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
      }};
  return dialog;
}

// The button fields take names such as HatU, not numbers, though they share kNumberField. The help
// text lists the names, so it has to change together with the code that reads them.
const DialogTemplate& PresetButtonsTemplate() {
  constexpr std::uint32_t kLabel = kChild | win::SS_LEFT | win::WS_GROUP;
  // Rows are 16 apart, each label 2 below the top of its field, which centres 8 units of text on
  // 12 of field. The help text may take three lines, 72 to 96, just above the buttons at 98.
  static const DialogTemplate dialog{
      "PRESETBTN",
      kDialog,
      19,
      10,
      196,
      116,
      "",
      nullptr,
      "Preset Buttons",
      {
          {ControlClass::Static, -1, "Next preset", 4, 8, 76, 8, kLabel},
          {ControlClass::Edit, kPresetNextButton, "", 84, 6, 36, 12, kNumberField},
          {ControlClass::Static, -1, "Previous preset", 4, 24, 76, 8, kLabel},
          {ControlClass::Edit, kPresetPreviousButton, "", 84, 22, 36, 12, kNumberField},
          {ControlClass::Static, -1, "Hold for a layer", 4, 40, 76, 8, kLabel},
          {ControlClass::Edit, kPresetHoldButton, "", 84, 38, 36, 12, kNumberField},
          {ControlClass::Static, -1, "Layer preset", 4, 56, 76, 8, kLabel},
          {ControlClass::Edit, kPresetHoldName, "", 84, 54, 108, 12,
           kNumberField | win::ES_AUTOHSCROLL},
          {ControlClass::Static, -1,
           "A button: A to P, or HatU, HatR, HatD and HatL for\nthe hat; empty for none. It "
           "sends no MIDI of its own.",
           4, 72, 188, 24, kLabel},
          {ControlClass::Button, 1, "&OK", 108, 98, 40, 14,
           kChild | win::BS_DEFPUSHBUTTON | win::WS_GROUP | win::WS_TABSTOP},
          {ControlClass::Button, 2, "C&ancel", 152, 98, 40, 14,
           kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP},
      }};
  return dialog;
}
