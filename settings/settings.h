#pragma once

#include <string>
#include <string_view>

#include "core/button_presses.h"
#include "core/converter_state.h"
#include "core/mapping_set.h"
#include "core/several_joysticks.h"
#include "platform/mm/synth_system.h"
#include "platform/profile/profile.h"

// The converter's settings between runs: the threshold, the period and the four mappings, as the
// twenty keys of the profile section "Sondrik"; and in the same section, with keys named in the
// same pattern, the mappings of the extra controls ("Zmsg", "CChn", "HatUdown", ...), the
// shapes of the six axes ("XLow", "YCurve", "ZMode", ...) and the buttons' latches and further
// messages ("Atoggle", "C2msg", "HatL4down", ...): the mapping set. A preset file holds a mapping
// set alone, in the same section and keys.

// Reads all twenty keys, a missing one giving its default, and sets the fields; then the keys of
// the extra controls, of the axes' shapes and of the buttons that the section holds, the others
// giving their defaults. The fields take what the profile holds; a channel outside 1 to 16 (which
// the converter uses modulo 16) and an event that is none of the kinds (which sends nothing) are
// each said in one line on standard error, naming the key, its value and what is used instead.
void LoadSettings(ConverterState& state, profile::Profile& profile);

// Writes all twenty keys, changed or not; then the keys of every extra control that is not at its
// default, and every other extra key the section holds already; then each shape key whose field
// is not at its default or that the section holds already; then the buttons' keys in the same
// way. A profile that never had an extra control mapped, an axis shaped or a button given more
// keeps exactly the twenty keys. The results of the writes are not examined.
void SaveSettings(const ConverterState& state, profile::Profile& profile);

// The mapping set's keys alone, as LoadSettings and SaveSettings read and write them: the
// eighteen of X, Y, A and B (not Resolution and Period) and the rest as the section holds them.
// Every field of set is read, a key missing giving its default. file names the profile in the
// lines said on standard error ("win.ini", "presets/Lead.ini").
void LoadMappingSet(MappingSet& set, profile::Profile& profile, std::string_view file);
void SaveMappingSet(const MappingSet& set, profile::Profile& profile);

// Joysticks 2 to 4 keep their mapping sets as joystick 1 does, each in a section of its own,
// JoystickSection: "Sondrik Joystick 2" to "Sondrik Joystick 4", with the same keys. A key the
// section lacks gives the silent set's field (SilentMappingSet), X, Y, A and B too, so a profile
// without the section gives a joystick that sends nothing. A section is written, all its keys as
// SaveMappingSet writes them, only once the joystick's set differs from the silent one or the
// section holds keys already: the profile of a user of one joystick keeps exactly its keys.
// Joystick 1 (and 0) is the section "Sondrik", read and written by LoadMappingSet and
// SaveMappingSet.
std::string JoystickSection(std::size_t joystick);
void LoadJoystickMappingSet(MappingSet& set, profile::Profile& profile, std::size_t joystick,
                            std::string_view file);
void SaveJoystickMappingSet(const MappingSet& set, profile::Profile& profile, std::size_t joystick);
// Joysticks 2 to 4's sets in win.ini, beside joystick 1's (LoadSettings, SaveSettings).
void LoadFurtherSettings(FurtherJoysticks& further, profile::Profile& profile);
void SaveFurtherSettings(const FurtherJoysticks& further, profile::Profile& profile);
// The sets of all four joysticks, sets[0] joystick 1's: what a preset file holds.
void LoadJoystickSets(JoystickSets& sets, profile::Profile& profile, std::string_view file);
void SaveJoystickSets(const JoystickSets& sets, profile::Profile& profile);

// The built-in synth's sound, in the same section: "SynthFont" (the SoundFont's path, empty for
// Debian's default), "SynthGain" (dB), "SynthReverb" and "SynthChorus" (1 on, any other value
// off). Each is read only when the section holds it, else its default: the sound a synth starts
// with.
SynthSound LoadSynthSound(profile::Profile& profile);
// Writes each of the four keys that is not at its default, or that the section holds already: a
// profile whose user never changed the sound keeps exactly its keys.
void SaveSynthSound(const SynthSound& sound, profile::Profile& profile);

// The presets' keys of the same section, which belong to win.ini and to no preset: "Preset", the
// name of the chosen one; "PresetNext", "PresetPrev" and "PresetHold", each a button's name (as
// the buttons' keys start: "A" to "P", "HatU" to "HatL") or empty for none; "PresetHoldName",
// the preset that the hold button makes the mapping set while it is held. Each is read only when
// the section holds it, and written only when it is not empty or the section holds it already,
// so a profile whose user never used presets keeps exactly its keys. A preset button's key that
// names no button is said on standard error and gives none.
struct PresetSettings {
  std::string Chosen;
  PresetButtons Buttons;
  std::string HoldName;
  bool operator==(const PresetSettings&) const = default;
};
PresetSettings LoadPresetSettings(profile::Profile& profile);
void SavePresetSettings(const PresetSettings& settings, profile::Profile& profile);
