/*
 * Switches the mappings of all joysticks between named presets kept in files, and keeps the
 * caption and the menu in step with the choice. Menu items, Ctrl keys and preset buttons all reach
 * Switch, which loads the file before it changes any mapping. Hold keeps the former mappings in
 * held_ and LetGo puts them back. An item's command id is its place in listed_, so PopupOpening
 * rebuilds the list and the menu together. Whatever changes the chosen name or listed_ ends with
 * ShowChosen.
 */
#include "ui/preset_selection.h"

#include <algorithm>
#include <cstdio>

#include "platform/win/menu.h"
#include "platform/win/message_box.h"
#include "ui/preset_dialogs.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

namespace {

// The comparison is exact, so names that differ only in case count as different.
bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// A preset's item: its name as the menu shows it ("&" is no Alt mark in a name), and for the
// first nine their keys.
std::string ItemText(const std::string& name, std::size_t place) {
  // For example, "Bass & Lead" at place 0 becomes "Bass && Lead", a tab and "Ctrl+1".
  std::string text;
  for (const char c : name) {
    text += c == '&' ? "&&" : std::string(1, c);
  }
  if (place < kPresetKeys) {
    text += "\tCtrl+" + std::to_string(place + 1);
  }
  return text;
}

}  // namespace

PresetSelection::PresetSelection(ConverterState& state, FurtherJoysticks& further,
                                 MidiOutSystem& midi, win::Window& window, PresetFiles files)
    : state_(state), further_(further), midi_(midi), window_(window), files_(std::move(files)) {}

// The preset items and the Ctrl keys are missing here because their ids form ranges;
// ChosenByCommand takes those.
win::ResponseTable<PresetSelection> PresetSelection::Responses() {
  static constexpr win::ResponseEntry<PresetSelection> table[] = {
      win::EvMessage(win::WM_INITMENUPOPUP, &PresetSelection::PopupOpening),
      win::EvCommand(kCommandPresetSaveAs, &PresetSelection::SaveAs),
      win::EvCommand(kCommandPresetRename, &PresetSelection::Rename),
      win::EvCommand(kCommandPresetDelete, &PresetSelection::Delete),
      win::EvCommand(kCommandPresetButtons, &PresetSelection::EditButtons),
  };
  return table;
}

std::vector<win::Accelerator> PresetSelection::Accelerators() {
  std::vector<win::Accelerator> keys;
  for (std::uint16_t place = 0; place < kPresetKeys; ++place) {
    // Place 0 is "Ctrl+1" and the id kCommandPresetKey itself; ChosenByCommand subtracts the same
    // base to get the place back.
    keys.push_back({.Keys = "Ctrl+" + std::to_string(place + 1),
                    .Message = win::WM_COMMAND,
                    .WParam = static_cast<std::uint16_t>(kCommandPresetKey + place)});
  }
  return keys;
}

// Restores the settings and the chosen name only; no preset file is loaded into the mappings here.
// The buttons are copied into the state as well, where presses are handled.
void PresetSelection::Load(profile::Profile& profile) {
  settings_ = LoadPresetSettings(profile);
  state_.Presses.Presets = settings_.Buttons;
  listed_ = files_.Names();
  if (!Holds(listed_, settings_.Chosen)) {
    settings_.Chosen.clear();  // gone since the last run
  }
  ShowChosen();
}

// Save writes settings_ as it stands, and during a hold the chosen name is the hold preset's.
// Calling this first puts the earlier choice back.
void PresetSelection::LeaveHoldLayer() {
  LetGo();
}

void PresetSelection::Save(profile::Profile& profile) {
  SavePresetSettings(settings_, profile);
}

// A failure leaves mappings and choice unchanged, and is shown in a box. Step and Hold print
// theirs to stderr instead.
bool PresetSelection::Choose(const std::string& name) {
  if (const std::optional<std::string> failure = Switch(name)) {
    win::MessageBox(window_.Handle(), *failure, kPresetsCaption,
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// True means that the command was a preset's, even if its file failed to load; false leaves the
// command to the caller.
bool PresetSelection::ChosenByCommand(const win::Message& command) {
  if (command.LParam != 0) {
    return false;  // not from the menu or the keys
  }
  const std::size_t id = command.WParam;
  // The lower bound is tested first, as the unsigned subtraction would wrap for a smaller id.
  if (id >= kCommandFirstPreset && id - kCommandFirstPreset < listed_.size()) {
    // The name is a reference into listed_, so nothing that Switch calls may refill that list.
    Choose(listed_[id - kCommandFirstPreset]);
    return true;
  }
  if (id >= kCommandPresetKey && id < std::size_t{kCommandPresetKey} + kPresetKeys) {
    // Read afresh, because listed_ may date from the last time the menu opened. With three
    // presets, Ctrl+5 gives place 4: nothing is chosen, but the command still counts as handled.
    const std::vector<std::string> names = files_.Names();
    if (const std::size_t place = id - kCommandPresetKey; place < names.size()) {
      Choose(names[place]);
    }
    return true;
  }
  return false;
}

void PresetSelection::TakeSteps() {
  // Taken in order, so a Hold and a LetGo in the same batch still end with the earlier mappings.
  for (const PresetStep step : TakePresetSteps(state_.Presses)) {
    switch (step) {
      case PresetStep::Next:
        Step(1);
        break;
      case PresetStep::Previous:
        Step(-1);
        break;
      case PresetStep::Hold:
        Hold();
        break;
      case PresetStep::LetGo:
        LetGo();
        break;
    }
  }
}

std::optional<std::string> PresetSelection::Switch(const std::string& name) {
  // The file is read into a local first, so a failed load returns before the state, the chosen
  // name or the caption has changed.
  JoystickSets sets;
  if (std::optional<std::string> failure = files_.Load(name, sets)) {
    return failure;
  }
  SwitchMappingSets(state_, further_, midi_, sets);
  settings_.Chosen = name;
  ShowChosen();
  return std::nullopt;
}

// In menu order, wrapping; from none, Next goes to the first and Previous to the last.
void PresetSelection::Step(int by) {
  const std::vector<std::string> names = files_.Names();
  if (names.empty()) {
    return;
  }
  const auto count = static_cast<int>(names.size());
  const auto found = std::find(names.begin(), names.end(), settings_.Chosen);
  // Adding count keeps the sum from going negative, where % would give a negative place. With
  // three presets, Previous from place 0 gives (0 - 1 + 3) % 3 = 2, and Next from place 2 gives (2
  // + 1 + 3) % 3 = 0.
  const int place = found != names.end()
                        ? (static_cast<int>(found - names.begin()) + by + count) % count
                        : (by > 0 ? 0 : count - 1);
  if (const std::optional<std::string> failure = Switch(names[static_cast<std::size_t>(place)])) {
    Report(*failure);
  }
}

void PresetSelection::Hold() {
  // A second Hold must not replace the kept mappings with those of the layer itself.
  if (held_ || settings_.HoldName.empty()) {
    return;
  }
  // Taken before Switch, which overwrites both the mappings and the chosen name.
  HeldLayer before{MappingSetsOf(state_, further_), settings_.Chosen};
  if (const std::optional<std::string> failure = Switch(settings_.HoldName)) {
    Report(*failure);
    return;
  }
  // Kept only once the switch has worked, so after a failed Hold there is nothing for LetGo to
  // undo.
  held_ = std::move(before);
}

void PresetSelection::LetGo() {
  if (!held_) {
    return;
  }
  // The mappings come from memory and not from a file, so changes never saved to a preset return
  // too. A Step made during the hold is undone with it.
  SwitchMappingSets(state_, further_, midi_, held_->sets);
  settings_.Chosen = held_->chosen;
  held_.reset();
  ShowChosen();
}

void PresetSelection::PopupOpening(win::Message& message) {
  const win::HMENU popup = Popup();
  // The message comes for every popup about to open; only the presets' own is rebuilt.
  if (message.LParam != popup) {
    return;
  }
  while (win::GetMenuItemCount(popup) > 0) {
    // Position 0 each time, since the remaining items move up after a deletion.
    win::DeleteMenu(popup, 0, win::MF_BYPOSITION);
  }
  listed_ = files_.Names();
  // Caps the run of ids handed out from kCommandFirstPreset. The list is cut as well as the menu,
  // so both have the same places.
  listed_.resize(std::min<std::size_t>(listed_.size(), kMaxListedPresets));
  for (std::size_t place = 0; place < listed_.size(); ++place) {
    win::AppendMenu(popup, win::MF_STRING, static_cast<std::uint16_t>(kCommandFirstPreset + place),
                    ItemText(listed_[place], place));
  }
  if (!listed_.empty()) {
    win::AppendMenu(popup, win::MF_SEPARATOR, 0, {});
  }
  // The menu's own items after them, as the resource has them.
  for (const win::MenuItemTemplate& item : MainMenu().Items[kPresetsMenuPosition].Items) {
    const bool separator = item.ItemKind == win::MenuItemTemplate::Kind::Separator;
    win::AppendMenu(popup, separator ? win::MF_SEPARATOR : item.Flags, item.Id, item.Text);
  }
  // The items are new, so their check marks and the graying of Rename and Delete have to be set
  // again.
  ShowChosen();
}

void PresetSelection::SaveAs(win::Message&) {
  std::string name = settings_.Chosen;
  if (!AskPresetName(&window_, "Save the mappings in use as the preset:", name)) {
    return;
  }
  // Asked also when the name is the chosen preset's own, so saving over it takes a second OK.
  if (Holds(files_.Names(), name) &&
      !AskAboutPresets(&window_,
                       "Replace the preset " + Quoted(name) + "\nwith the mappings in use?")) {
    return;
  }
  if (const std::optional<std::string> failure =
          files_.Save(name, MappingSetsOf(state_, further_))) {
    win::MessageBox(window_.Handle(), *failure, kPresetsCaption, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // The mappings in use are what was just saved, so only the choice changes and no Switch is
  // needed.
  settings_.Chosen = name;
  listed_ = files_.Names();
  ShowChosen();
}

void PresetSelection::Rename(win::Message&) {
  const std::string old = settings_.Chosen;
  std::string name = old;
  // The order matters: without a chosen preset no dialog opens, and the names are compared only
  // after the dialog has filled in the new one.
  if (old.empty() || !AskPresetName(&window_, "Rename the preset\n" + Quoted(old) + " to:", name) ||
      name == old) {
    return;
  }
  if (const std::optional<std::string> failure = files_.Rename(old, name)) {
    win::MessageBox(window_.Handle(), *failure, kPresetsCaption,
                    win::MB_OK | win::MB_ICONEXCLAMATION);
    return;
  }
  // What named the preset follows it.
  if (settings_.HoldName == old) {
    settings_.HoldName = name;
  }
  // During a hold LetGo restores this name, and would otherwise bring back one that no longer has
  // a file.
  if (held_ && held_->chosen == old) {
    held_->chosen = name;
  }
  settings_.Chosen = name;
  listed_ = files_.Names();
  ShowChosen();
}

void PresetSelection::Delete(win::Message&) {
  const std::string name = settings_.Chosen;
  if (name.empty() ||
      !AskAboutPresets(&window_, "Delete the preset " + Quoted(name) +
                                     "?\nIts file goes; the mappings in use stay as they are.")) {
    return;
  }
  if (const std::optional<std::string> failure = files_.Delete(name)) {
    win::MessageBox(window_.Handle(), *failure, kPresetsCaption, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // Only the name is cleared. With none chosen, Next then starts from the first preset and
  // Previous from the last.
  settings_.Chosen.clear();
  listed_ = files_.Names();
  ShowChosen();
}

void PresetSelection::EditButtons(win::Message&) {
  if (EditPresetButtons(&window_, settings_.Buttons, settings_.HoldName)) {
    // Presses are read from the state's copy of the buttons, so it has to follow the settings. The
    // hold preset's name needs no copy, as Hold reads it from settings_.
    state_.Presses.Presets = settings_.Buttons;
  }
}

void PresetSelection::ShowChosen() {
  const std::string& chosen = settings_.Chosen;
  const std::string& caption = MainWindowTemplate().Caption;
  win::SetWindowText(window_.Handle(), chosen.empty() ? caption : caption + " - " + chosen);
  const win::HMENU menu = win::GetMenu(window_.Handle());
  // Rename and Delete work on the chosen preset, so they are grayed when none is chosen or its
  // name is not in the list.
  const std::uint16_t listed = Holds(listed_, chosen) ? win::MF_ENABLED : win::MF_GRAYED;
  win::EnableMenuItem(menu, kCommandPresetRename, win::MF_BYCOMMAND | listed);
  win::EnableMenuItem(menu, kCommandPresetDelete, win::MF_BYCOMMAND | listed);
  // Every item is set, not just the chosen one, so that the former check mark goes.
  for (std::size_t place = 0; place < listed_.size(); ++place) {
    win::CheckMenuItem(
        menu, static_cast<std::uint16_t>(kCommandFirstPreset + place),
        win::MF_BYCOMMAND | (listed_[place] == chosen ? win::MF_CHECKED : win::MF_UNCHECKED));
  }
}

void PresetSelection::Report(const std::string& failure) const {
  std::fprintf(stderr, "velvix: %s\n", failure.c_str());
}

// Found by its position in the menu bar, the same constant that PopupOpening uses to find the
// resource's items.
win::HMENU PresetSelection::Popup() const {
  return win::GetSubMenu(win::GetMenu(window_.Handle()), kPresetsMenuPosition);
}
