#pragma once

#include <vector>

#include "platform/mm/midi/midi_held_notes.h"
#include "platform/mm/midi/midi_short_message.h"
#include "platform/mm/midi/midi_used_channels.h"

namespace mm {

// What a reset sends, in this order:
//  1. a Note Off for every held note, so that even a receiver that ignores All Notes Off
//     releases each note it was given;
//  2. then, channel by channel from 1 to 16, Sustain Off (controller 64, value 0) followed by
//     All Notes Off (controller 123, value 0). Sustain goes first because a receiver keeps notes
//     sounding through All Notes Off while the pedal is held;
//  3. last, on each channel used (ascending), Reset All Controllers (controller 121, value 0)
//     followed by pitch bend centred (En 00 40), so that the next program to play on the
//     receiver finds it as it was. This comes after the notes have ended because it changes how
//     a sounding note sounds: it brings expression back to full (a note faded out with it would
//     swell) and bend back to the centre (a bent note would jump in pitch). The bend is centred
//     on its own because not every receiver resets it with the controllers.
std::vector<MidiBytes> ResetSequence(const HeldNotes& held, const UsedChannels& used);

}  // namespace mm
