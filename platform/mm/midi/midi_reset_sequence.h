#pragma once

#include <vector>

#include "platform/mm/midi/midi_held_notes.h"
#include "platform/mm/midi/midi_short_message.h"

namespace mm {

// What a reset sends, in this order:
//  1. a Note Off for every held note, so that even a receiver that ignores All Notes Off
//     releases each note it was given;
//  2. then, channel by channel from 1 to 16, Sustain Off (controller 64, value 0) followed by
//     All Notes Off (controller 123, value 0). Sustain goes first because a receiver keeps notes
//     sounding through All Notes Off while the pedal is held.
std::vector<MidiBytes> ResetSequence(const HeldNotes& held);

}  // namespace mm
