/*
 * Turns the VELVIX_MIDI_API setting into a choice and tells which MIDI systems that choice
 * permits. The environment is read anew on each call.
 */
#include "platform/mm/midi/midi_api_choice.h"

#include <strings.h>

#include <cstdlib>

namespace mm {

MidiApiChoice ParseMidiApiChoice(const char* value) {
  if (value == nullptr) {
    return MidiApiChoice::Automatic;
  }
  if (strcasecmp(value, "alsa") == 0) {
    return MidiApiChoice::Alsa;
  }
  if (strcasecmp(value, "jack") == 0) {
    return MidiApiChoice::Jack;
  }
  return MidiApiChoice::Automatic;
}

MidiApiChoice MidiApiChoiceFromEnvironment() {
  return ParseMidiApiChoice(std::getenv("VELVIX_MIDI_API"));
}

bool Allows(MidiApiChoice choice, MidiApi api) {
  switch (choice) {
    case MidiApiChoice::Alsa:
      return api == MidiApi::Alsa;
    case MidiApiChoice::Jack:
      return api == MidiApi::Jack;
    // Automatic permits both systems; which one is tried first is up to the caller.
    case MidiApiChoice::Automatic:
      break;
  }
  return true;
}

}  // namespace mm
