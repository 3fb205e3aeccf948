#pragma once

#include "platform/mm/midi/midi_api_choice.h"
#include "platform/mm/midi_out_system.h"

namespace mm {

// The text for a result code of the MIDI output, or null for a code it never gives. The text for
// an unreachable MIDI system names what the choice let the driver try.
const char* MidiErrorText(MMRESULT code, MidiApiChoice choice);

}  // namespace mm
