/*
 * Runs the three preset dialogs on records of fixed-size text fields. Each function that opens a
 * dialog copies the caller's values into a record, lets the dialog's constructor tie its controls
 * to that record, and reads the record only after IDOK. The record is declared before the dialog
 * and so outlives it. Checks on typed text are attached to the fields in the constructors.
 */
#include "ui/preset_dialogs.h"

#include <cstdio>
#include <memory>

#include "settings/preset_files.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"
#include "ui/text_check.h"

namespace {

// N comes from the field itself, so longer text is cut to N - 1 bytes and still ends in a null: a
// field of 8 takes 7. The "%s" keeps a percent sign in the text from being read as a format.
template <std::size_t N>
void Copy(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

std::string ButtonText(const std::optional<std::size_t>& button) {
  return button ? ButtonKeyName(*button) : "";
}

// Each field gets a TextCheck of its own, handed over with its ownership.
void CheckButtonName(win::Edit& field) {
  field.SetValidator(std::make_unique<TextCheck>(ButtonNameProblem, "Preset Buttons"));
}

}  // namespace

// Validity is decided by ButtonOfKeyName, the function ReadBack converts with, so the check and
// the conversion agree on what a button is.
std::optional<std::string> ButtonNameProblem(const std::string& text) {
  if (text.empty() || ButtonOfKeyName(text)) {
    return std::nullopt;
  }
  return "\"" + text +
         "\" is no button: type A to P, or HatU, HatR, HatD or HatL for the hat, or leave the "
         "field empty for none.";
}

// Each control is given the size of its own record field, so a field's length is changed in the
// record alone.
PresetNameDialog::PresetNameDialog(win::Window* owner, PresetNameContents& contents)
    : win::Dialog(owner, PresetNameTemplate()),
      prompt_(this, kPresetPrompt, sizeof contents.Prompt),
      name_(this, kPresetName, sizeof contents.Name) {
  name_.SetValidator(std::make_unique<TextCheck>(
      [](const std::string& name) { return PresetNameProblem(name); }, "Preset Name"));
  TransferText(prompt_, contents.Prompt);
  TransferText(name_, contents.Name);
}

bool AskPresetName(win::Window* owner, const std::string& prompt, std::string& name) {
  PresetNameContents contents{};
  Copy(contents.Prompt, prompt);
  Copy(contents.Name, name);
  PresetNameDialog dialog(owner, contents);
  if (dialog.Execute() != win::IDOK) {
    return false;
  }
  // Reached only after OK; a cancel leaves the caller's name as it was.
  name = contents.Name;
  return true;
}

PresetAskDialog::PresetAskDialog(win::Window* owner, PresetAskContents& contents)
    : win::Dialog(owner, PresetAskTemplate()),
      question_(this, kPresetPrompt, sizeof contents.Question) {
  TransferText(question_, contents.Question);
}

bool AskAboutPresets(win::Window* owner, const std::string& question) {
  PresetAskContents contents{};
  Copy(contents.Question, question);
  PresetAskDialog dialog(owner, contents);
  return dialog.Execute() == win::IDOK;
}

PresetButtonsContents ContentsOf(const PresetButtons& buttons, const std::string& holdName) {
  PresetButtonsContents contents{};
  Copy(contents.Next, ButtonText(buttons.Next));
  Copy(contents.Previous, ButtonText(buttons.Previous));
  Copy(contents.Hold, ButtonText(buttons.Hold));
  Copy(contents.HoldName, holdName);
  return contents;
}

// Meant for fields that passed the dialog's checks. All four values are replaced, so an emptied
// hold name clears the former one.
void ReadBack(const PresetButtonsContents& contents, PresetButtons& buttons,
              std::string& holdName) {
  buttons.Next = ButtonOfKeyName(contents.Next);
  buttons.Previous = ButtonOfKeyName(contents.Previous);
  buttons.Hold = ButtonOfKeyName(contents.Hold);
  holdName = contents.HoldName;
}

PresetButtonsDialog::PresetButtonsDialog(win::Window* owner, PresetButtonsContents& contents)
    : win::Dialog(owner, PresetButtonsTemplate()),
      next_(this, kPresetNextButton, sizeof contents.Next),
      previous_(this, kPresetPreviousButton, sizeof contents.Previous),
      hold_(this, kPresetHoldButton, sizeof contents.Hold),
      holdName_(this, kPresetHoldName, sizeof contents.HoldName) {
  CheckButtonName(next_);
  CheckButtonName(previous_);
  CheckButtonName(hold_);
  // Empty text is let through before PresetNameProblem sees it, because here it means that the
  // hold button has no preset.
  holdName_.SetValidator(std::make_unique<TextCheck>(
      [](const std::string& name) { return name.empty() ? std::nullopt : PresetNameProblem(name); },
      "Preset Buttons"));
  TransferText(next_, contents.Next);
  TransferText(previous_, contents.Previous);
  TransferText(hold_, contents.Hold);
  TransferText(holdName_, contents.HoldName);
}

bool EditPresetButtons(win::Window* owner, PresetButtons& buttons, std::string& holdName) {
  // The dialog works on this copy, which is what lets a cancel leave buttons and holdName
  // untouched.
  PresetButtonsContents contents = ContentsOf(buttons, holdName);
  PresetButtonsDialog dialog(owner, contents);
  if (dialog.Execute() != win::IDOK) {
    return false;
  }
  ReadBack(contents, buttons, holdName);
  return true;
}
