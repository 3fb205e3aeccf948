#pragma once

#include "core/converter_state.h"
#include "platform/profile/profile.h"

// The converter's settings between runs: the threshold, the period and the four mappings, as the
// twenty keys of the profile section "Sondrik".

// Reads all twenty keys, a missing one giving its default, and sets the fields. No value is
// checked against a range: the converter takes what the profile holds.
void LoadSettings(ConverterState& state, profile::Profile& profile);

// Writes all twenty keys, changed or not. The results of the writes are not examined.
void SaveSettings(const ConverterState& state, profile::Profile& profile);
