#pragma once

#include <optional>
#include <string>

#include "platform/mm/midi_out_system.h"

namespace mm {

// Result codes that only the built-in synth gives, after the MIDI system's own.
inline constexpr MMRESULT MIDIERR_NOSYNTH = MIDIERR_BASE + 8;        // FluidSynth's library
inline constexpr MMRESULT MIDIERR_NOSOUNDFONT = MIDIERR_BASE + 9;    // Debian's default is missing
inline constexpr MMRESULT MIDIERR_BADSOUNDFONT = MIDIERR_BASE + 10;  // one that does not load
inline constexpr MMRESULT MIDIERR_NOAUDIO = MIDIERR_BASE + 11;       // no audio driver started

// The text for one of those codes, with detail (what the failed open found: a library's
// error, a path, the drivers tried) where the text has a place for it; nothing for other codes.
std::optional<std::string> SynthErrorText(MMRESULT code, const std::string& detail);

}  // namespace mm
