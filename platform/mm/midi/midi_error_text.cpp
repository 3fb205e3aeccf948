/*
 * Maps a MIDI result code to a sentence for the user. Only MMSYSERR_NODRIVER depends on the choice
 * as well, and NoSystemText words it. The texts are string literals, so the pointers stay valid
 * for the whole run and must not be freed.
 */
#include "platform/mm/midi/midi_error_text.h"

namespace mm {

namespace {

// Names just the systems the choice allowed. With ALSA forced, the advice to start a JACK server
// is left out, since Allows would refuse JACK anyway.
const char* NoSystemText(MidiApiChoice choice) {
  switch (choice) {
    case MidiApiChoice::Alsa:
      return "The ALSA sequencer could not be reached (VELVIX_MIDI_API=alsa allows no other MIDI "
             "system).";
    case MidiApiChoice::Jack:
      return "No JACK server could be reached (VELVIX_MIDI_API=jack allows no other MIDI system). "
             "Start a JACK server and choose the output again.";
    case MidiApiChoice::Automatic:
      break;
  }
  return "Neither the ALSA sequencer nor a JACK server could be reached, so there is no MIDI "
         "output. Start a JACK server and choose the output again.";
}

}  // namespace

const char* MidiErrorText(MMRESULT code, MidiApiChoice choice) {
  switch (code) {
    case MMSYSERR_NOERROR:
      return "The MIDI operation succeeded.";
    case MMSYSERR_ERROR:
      return "The MIDI system reported an unexpected error.";
    case MMSYSERR_BADDEVICEID:
      return "There is no MIDI output device with this number.";
    case MMSYSERR_ALLOCATED:
      return "The MIDI output device is already open.";
    case MMSYSERR_INVALHANDLE:
      return "The MIDI output handle is not open.";
    // MidiBackend returns this code when it gets no client for an output.
    case MMSYSERR_NODRIVER:
      return NoSystemText(choice);
    case MMSYSERR_NOMEM:
      return "There is not enough memory for the MIDI output.";
    case MMSYSERR_BADERRNUM:
      return "There is no text for this MIDI error number.";
    case MMSYSERR_INVALFLAG:
      return "The MIDI output is opened without a callback only.";
    case MMSYSERR_INVALPARAM:
      return "The MIDI output was given a message or value it does not take.";
    case MIDIERR_NOTREADY:
      return "The JACK server has stopped, so the MIDI output no longer works. Close it, start a "
             "JACK server and choose the output again.";
    case MIDIERR_NODEVICE:
      return "The MIDI output device is no longer connected.";
    default:
      // Null means the code has no text here, so a caller must check before using the result as a
      // string.
      return nullptr;
  }
}

}  // namespace mm
