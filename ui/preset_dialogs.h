#pragma once

#include <optional>
#include <string>

#include "core/button_presses.h"
#include "platform/win/dialog.h"

// The dialogs of the "P&resets" menu: a preset's name, a question (OK or Cancel), and the preset
// buttons. Each runs modal over its owner and changes nothing of the caller's but after OK.

// The caption of the presets' messages: a name that will not do, a file that failed.
inline constexpr const char* kPresetsCaption = "Presets";

// What is wrong with a button's name in a preset button's field ("A" to "P", "HatU" to "HatL",
// in any case, or empty for none), in a sentence for the user; nothing for a good one.
std::optional<std::string> ButtonNameProblem(const std::string& text);

// The record of "PRESETNAME".
struct PresetNameContents {
  char Prompt[160];  // line 101, never read back
  char Name[260];    // field 102: 64 characters of up to four bytes each
};

// "PRESETNAME": the prompt and a name field, whose name OK takes only once PresetNameProblem
// finds nothing wrong with it; else the box says what is wrong and the dialog stays open.
class PresetNameDialog : public win::Dialog {
 public:
  PresetNameDialog(win::Window* owner, PresetNameContents& contents);

 private:
  win::Static prompt_;
  win::Edit name_;
};

// Runs "PRESETNAME" opening with name; true after OK, with the name typed in name.
bool AskPresetName(win::Window* owner, const std::string& prompt, std::string& name);

// The record of "PRESETASK".
struct PresetAskContents {
  char Question[400];  // line 101, never read back
};

class PresetAskDialog : public win::Dialog {
 public:
  PresetAskDialog(win::Window* owner, PresetAskContents& contents);

 private:
  win::Static question_;
};

// Runs "PRESETASK" on the question; true after OK.
bool AskAboutPresets(win::Window* owner, const std::string& question);

// The record of "PRESETBTN": each preset button by its name, and the hold button's preset.
struct PresetButtonsContents {
  char Next[8];        // field 101
  char Previous[8];    // field 102
  char Hold[8];        // field 103
  char HoldName[260];  // field 104
};

PresetButtonsContents ContentsOf(const PresetButtons& buttons, const std::string& holdName);
void ReadBack(const PresetButtonsContents& contents, PresetButtons& buttons, std::string& holdName);

// "PRESETBTN": the three buttons' fields checked by ButtonNameProblem, the layer's by
// PresetNameProblem (empty for none).
class PresetButtonsDialog : public win::Dialog {
 public:
  PresetButtonsDialog(win::Window* owner, PresetButtonsContents& contents);

 private:
  win::Edit next_;
  win::Edit previous_;
  win::Edit hold_;
  win::Edit holdName_;
};

// Runs "PRESETBTN" on the preset buttons and the hold button's preset; on OK both change in
// place. False after a cancel.
bool EditPresetButtons(win::Window* owner, PresetButtons& buttons, std::string& holdName);
