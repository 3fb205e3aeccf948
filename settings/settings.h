#pragma once

#include "core/converter_state.h"
#include "platform/mm/synth_system.h"
#include "platform/profile/profile.h"

// The converter's settings between runs: the threshold, the period and the four mappings, as the
// twenty keys of the profile section "Sondrik"; and in the same section, with keys named in the
// same pattern, the mappings of the extra controls ("Zmsg", "CChn", "HatUdown", ...) and the
// shapes of the six axes ("XLow", "YCurve", "ZMode", ...).

// Reads all twenty keys, a missing one giving its default, and sets the fields; then the keys of
// the extra controls and of the axes' shapes that the section holds, the others giving their
// defaults. The fields take what the profile holds; a channel outside 1 to 16 (which the converter
// uses modulo 16) and an event that is none of the kinds (which sends nothing) are each said in
// one line on standard error, naming the key, its value and what is used instead.
void LoadSettings(ConverterState& state, profile::Profile& profile);

// Writes all twenty keys, changed or not; then the keys of every extra control that is not at its
// default, and every other extra key the section holds already; then each shape key whose field
// is not at its default or that the section holds already. A profile that never had an extra
// control mapped or an axis shaped keeps exactly the twenty keys. The results of the writes are
// not examined.
void SaveSettings(const ConverterState& state, profile::Profile& profile);

// The built-in synth's sound, in the same section: "SynthFont" (the SoundFont's path, empty for
// Debian's default), "SynthGain" (dB), "SynthReverb" and "SynthChorus" (1 on, any other value
// off). Each is read only when the section holds it, else its default: the sound a synth starts
// with.
SynthSound LoadSynthSound(profile::Profile& profile);
// Writes each of the four keys that is not at its default, or that the section holds already: a
// profile whose user never changed the sound keeps exactly its keys.
void SaveSynthSound(const SynthSound& sound, profile::Profile& profile);
