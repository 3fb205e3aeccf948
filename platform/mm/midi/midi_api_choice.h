#pragma once

namespace mm {

// The MIDI systems the output can run on, in the order they are tried.
enum class MidiApi { Alsa, Jack };

// Which of them the user allows: VELVIX_MIDI_API=alsa or =jack forces one, anything else (or
// nothing) lets the driver take the ALSA sequencer when it opens and a running JACK server else.
enum class MidiApiChoice { Automatic, Alsa, Jack };

// The choice a value of VELVIX_MIDI_API stands for, ignoring case; null and unknown values are
// Automatic, so a typing error never leaves the user without MIDI.
MidiApiChoice ParseMidiApiChoice(const char* value);

// The choice the environment makes now.
MidiApiChoice MidiApiChoiceFromEnvironment();

// Whether the choice lets the driver use api.
bool Allows(MidiApiChoice choice, MidiApi api);

}  // namespace mm
