/*
 * Declares a MIDI output driver whose calls report through MMRESULT, apart from the device count,
 * with a handle from Open naming the output in ShortMsg, Reset and Close.
 */
#pragma once

#include <cstdint>
#include <string>

#include "devices/mm_system.h"

namespace mm {

// MIDI output devices on RtMidi. (Placeholder until the RtMidi driver lands.)
class MidiOutDriver {
 public:
  MidiOutDriver();
  ~MidiOutDriver();
  MidiOutDriver(const MidiOutDriver&) = delete;
  MidiOutDriver& operator=(const MidiOutDriver&) = delete;

  std::uint16_t GetNumDevs();
  MMRESULT GetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps);
  // Nothing is stored through midiOut on an error, so check the result first.
  MMRESULT Open(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                std::uintptr_t instance, std::uint32_t flags);
  MMRESULT ShortMsg(HMIDIOUT midiOut, std::uint32_t message);
  MMRESULT Reset(HMIDIOUT midiOut);
  MMRESULT Close(HMIDIOUT midiOut);
  MMRESULT GetErrorText(MMRESULT code, std::string& text);
};

}  // namespace mm
