#pragma once

#include "platform/win/dialog_template.h"
#include "platform/win/menu.h"

// The program's resources, as data.
const win::MenuTemplate& MainMenu();                 // menu 20
const win::DialogTemplate& MainWindowTemplate();     // window template 10
const win::DialogTemplate& MoveMessageTemplate();    // "MOVMSG"
const win::DialogTemplate& ButtonMessageTemplate();  // "BUTMSG"
const win::DialogTemplate& ResolutionTemplate();     // "JOYRES"
const win::DialogTemplate& MoreControlsTemplate();   // "MORECTL", the extra controls
const win::DialogTemplate& CurvesTemplate();         // "CURVES", the axes' shapes
const win::DialogTemplate& SynthTemplate();          // "SYNTHSET", the built-in synth's sound
const win::DialogTemplate& ButtonPressesTemplate();  // "BUTPRESS", a button's messages
const win::DialogTemplate& PresetNameTemplate();     // "PRESETNAME", a preset's name
const win::DialogTemplate& PresetAskTemplate();      // "PRESETASK", a question of the presets
const win::DialogTemplate& PresetButtonsTemplate();  // "PRESETBTN", the preset buttons
