#pragma once

#include <cstdint>

// The ids that the resources (resources.cpp) and the code that reaches their items share, each
// written once here.

// The main window's menu commands. An Out item's id is kCommandOutNone + its index: 0 None,
// 1 the mapper, 2 + k device k.
inline constexpr std::uint16_t kCommandOutNone = 201;
inline constexpr std::uint16_t kCommandStart = 300;
inline constexpr std::uint16_t kCommandStop = 400;

// Out items stay below kCommandStart: None, the mapper and at most this many devices.
inline constexpr std::uint16_t kMaxListedDevices = kCommandStart - kCommandOutNone - 2;

// Commands of the "&Sett." menu.
inline constexpr std::uint16_t kCommandResolution = 501;
inline constexpr std::uint16_t kCommandXAxis = 510;
inline constexpr std::uint16_t kCommandYAxis = 511;
inline constexpr std::uint16_t kCommandButtonA = 520;
inline constexpr std::uint16_t kCommandButtonB = 521;
inline constexpr std::uint16_t kCommandJoystickPanel = 599;
inline constexpr std::uint16_t kCommandMoreControls = 530;  // the extra controls
inline constexpr std::uint16_t kCommandCurves = 540;        // the axes' shapes, after them
inline constexpr std::uint16_t kCommandBuiltInSynth = 550;  // the built-in synth's sound, last

// Commands of the "P&resets" menu: a preset's item is kCommandFirstPreset + its place in the
// menu, at most kMaxListedPresets of them; Ctrl+1 to Ctrl+9 are kCommandPresetKey + 0 to 8, the
// preset in that place of the folder as it is when the keys are pressed.
inline constexpr std::uint16_t kCommandPresetSaveAs = 610;
inline constexpr std::uint16_t kCommandPresetRename = 611;
inline constexpr std::uint16_t kCommandPresetDelete = 612;
inline constexpr std::uint16_t kCommandPresetButtons = 620;
inline constexpr std::uint16_t kCommandPresetKey = 630;
inline constexpr std::uint16_t kPresetKeys = 9;
inline constexpr std::uint16_t kCommandFirstPreset = 1000;
inline constexpr std::uint16_t kMaxListedPresets = 1000;
// Where "P&resets" stands on the menu bar: after "&Sett.".
inline constexpr int kPresetsMenuPosition = 4;

// Window template 10: the strip's two texts.
inline constexpr int kControlXText = 101;
inline constexpr int kControlYText = 102;

// "MOVMSG" and "BUTMSG": the event kinds' radio buttons are kControlFirstEvent to
// kControlFirstEvent + 6, in the order of EventCodes.
inline constexpr int kControlFirstEvent = 101;
inline constexpr int kControlChannel = 141;
inline constexpr int kControlData1 = 111;
inline constexpr int kControlReverse = 121;  // "MOVMSG"
inline constexpr int kControlDown = 121;     // "BUTMSG"
inline constexpr int kControlUp = 122;       // "BUTMSG"
inline constexpr int kControlTitle = 160;    // the caption above the fields

// "JOYRES".
inline constexpr int kControlThreshold = 102;
inline constexpr int kControlPeriod = 104;

// "MORECTL", the extra controls.
inline constexpr int kMoreControlsList = 101;
inline constexpr int kMoreControlsEdit = 102;
inline constexpr int kMoreControlsMessages = 103;  // a button's page of messages
inline constexpr int kMoreControlsLabel = 104;     // "Press a control ..."
inline constexpr int kMoreControlsJoystick = 105;  // the joystick chooser, with several

// "BUTPRESS", a button's messages 1 to 4 and its latch; its title is kControlTitle.
inline constexpr int kPressesList = 101;
inline constexpr int kPressesEdit = 102;
inline constexpr int kPressesLatch = 103;

// "PRESETNAME" and "PRESETASK": what is asked, and the name typed.
inline constexpr int kPresetPrompt = 101;
inline constexpr int kPresetName = 102;

// "PRESETBTN", the preset buttons and the hold button's preset.
inline constexpr int kPresetNextButton = 101;
inline constexpr int kPresetPreviousButton = 102;
inline constexpr int kPresetHoldButton = 103;
inline constexpr int kPresetHoldName = 104;

// "CURVES", the axes' shapes. The modes' radio buttons are kCurvesFirstMode to
// kCurvesFirstMode + 2, in the order of AxisMode.
inline constexpr int kCurvesList = 101;
inline constexpr int kCurvesLow = 111;
inline constexpr int kCurvesHigh = 112;
inline constexpr int kCurvesDead = 113;
inline constexpr int kCurvesEdge = 114;
inline constexpr int kCurvesCurve = 115;
inline constexpr int kCurvesCurveSlider = 116;
inline constexpr int kCurvesFirstMode = 121;
inline constexpr int kCurvesData2 = 131;
inline constexpr int kCurvesFine = 132;
inline constexpr int kCurvesPicture = 141;
inline constexpr int kCurvesLabel = 142;     // "Press or move an axis ..."
inline constexpr int kCurvesJoystick = 143;  // the joystick chooser, with several

// "SYNTHSET", the built-in synth's sound.
inline constexpr int kSynthSoundFont = 101;
inline constexpr int kSynthBrowse = 102;
inline constexpr int kSynthGain = 103;
inline constexpr int kSynthReverb = 104;
inline constexpr int kSynthChorus = 105;
inline constexpr int kSynthNote = 106;  // what VELVIX_SOUNDFONT changes
