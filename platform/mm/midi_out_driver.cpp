/*
 * Behaves as a system without MIDI output: the device count is 0, lookups and opens report no
 * driver, and since no handle is given out, the calls that take one report it as invalid.
 */
#include "platform/mm/midi_out_driver.h"

namespace mm {

MidiOutDriver::MidiOutDriver() = default;
MidiOutDriver::~MidiOutDriver() = default;
std::uint16_t MidiOutDriver::GetNumDevs() { return 0; }
MMRESULT MidiOutDriver::GetDevCaps(std::uint16_t, MIDIOUTCAPS&) { return MMSYSERR_NODRIVER; }
MMRESULT MidiOutDriver::Open(HMIDIOUT*, std::uint16_t, std::uintptr_t, std::uintptr_t,
                             std::uint32_t) {
  // The handle behind the pointer is left unwritten.
  return MMSYSERR_NODRIVER;
}
MMRESULT MidiOutDriver::ShortMsg(HMIDIOUT, std::uint32_t) { return MMSYSERR_INVALHANDLE; }
MMRESULT MidiOutDriver::Reset(HMIDIOUT) { return MMSYSERR_INVALHANDLE; }
MMRESULT MidiOutDriver::Close(HMIDIOUT) { return MMSYSERR_INVALHANDLE; }
MMRESULT MidiOutDriver::GetErrorText(MMRESULT, std::string&) { return MMSYSERR_BADERRNUM; }

}  // namespace mm
