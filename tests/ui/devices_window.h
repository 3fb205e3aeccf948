/*
 * Gives tests a real window with an OutputSelection and a JoystickCapture working on it, while the
 * device calls go to a RecordingMmSystem that the test supplies and can read back. Both parts
 * share one ConverterState and one set of further joysticks, so a test can change State between
 * calls and see the effect. Create() has to succeed before a test looks at the window's menu.
 */
#pragma once

#include "core/converter_state.h"
#include "core/several_joysticks.h"
#include "platform/win/dialog_window.h"
#include "tests/fakes/recording_mm_system.h"
#include "ui/joystick_capture.h"
#include "ui/output_selection.h"
#include "ui/resource_ids.h"

// A main window with the Out popup and the Start and Stop commands that the output selection and
// the capture work on, without the rest of the program.
inline const win::MenuTemplate kDevicesMenu{
    20,
    {
        win::MenuPopup("&Out", {win::MenuItem("&None", kCommandOutNone), win::MenuSeparator()}),
        win::MenuItem("St&art", kCommandStart),
        win::MenuItem("Sto&p", kCommandStop, win::MF_GRAYED),
    }};

// Start sits at position 0 here, where kDevicesMenu has its popup, so code that looks for the Out
// popup finds none.
inline const win::MenuTemplate kMenuWithoutPopup{
    21,
    {win::MenuItem("St&art", kCommandStart), win::MenuItem("Sto&p", kCommandStop, win::MF_GRAYED)}};

// The template is given the menu's address, so the menu is defined first and with static lifetime.
inline const win::DialogTemplate kDevicesTemplate{"10",
                                                  win::WS_POPUP | win::WS_CAPTION,
                                                  0,
                                                  0,
                                                  110,
                                                  13,
                                                  "DevicesTestWindow",
                                                  &kDevicesMenu,
                                                  "Devices",
                                                  {}};
inline const win::DialogTemplate kNoPopupTemplate{"11",
                                                  win::WS_POPUP | win::WS_CAPTION,
                                                  0,
                                                  0,
                                                  110,
                                                  13,
                                                  "DevicesTestWindow",
                                                  &kMenuWithoutPopup,
                                                  "Devices",
                                                  {}};

class DevicesWindow : public win::DialogWindow {
 public:
  explicit DevicesWindow(RecordingMmSystem& mm,
                         const win::DialogTemplate& resource = kDevicesTemplate)
      : win::DialogWindow(resource),
        Outputs(State, Further, mm, *this),
        Capture(State, Further, mm, mm, *this) {}

  // Members are built in declaration order: State and Further have to stay above Outputs and
  // Capture, whose constructors receive them.
  ConverterState State;
  FurtherJoysticks Further = MakeFurtherJoysticks();
  OutputSelection Outputs;
  JoystickCapture Capture;
};
