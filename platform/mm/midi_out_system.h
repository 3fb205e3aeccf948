#pragma once

// The multimedia system's MIDI output devices: how many there are, their names, and opening one
// to send short messages to it. mm::MidiOutDriver (platform/mm/midi/) is this machine's; tests
// give a recording fake.

#include <cstdint>
#include <string>

#include "platform/mm/mm_result.h"

using HMIDIOUT = std::uint16_t;  // an open output; 0 is none

inline constexpr MMRESULT MIDIERR_BASE = 64;
inline constexpr MMRESULT MIDIERR_NOTREADY = MIDIERR_BASE + 3;
inline constexpr MMRESULT MIDIERR_NODEVICE = MIDIERR_BASE + 4;

inline constexpr std::uint16_t MIDI_MAPPER = 0xFFFF;  // device id -1
inline constexpr std::uint32_t CALLBACK_NULL = 0;

struct MIDIOUTCAPS {
  std::uint16_t wMid = 0;
  std::uint16_t wPid = 0;
  std::uint16_t vDriverVersion = 0;
  std::string szPname;  // the device's name, in full
};

// Devices are numbered 0 to midiOutGetNumDevs() - 1, and MIDI_MAPPER. Called from one thread.
class MidiOutSystem {
 public:
  virtual ~MidiOutSystem() = default;

  virtual std::uint16_t midiOutGetNumDevs() = 0;
  virtual MMRESULT midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) = 0;
  // Gives the handle in *midiOut; on failure an error code and 0 in *midiOut.
  virtual MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                               std::uintptr_t instance, std::uint32_t flags) = 0;
  // A channel message packed in 32 bits: status in bits 0-7, the data bytes in 8-15 and 16-23.
  virtual MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) = 0;
  // Ends every note and puts back what the output changed.
  virtual MMRESULT midiOutReset(HMIDIOUT midiOut) = 0;
  virtual MMRESULT midiOutClose(HMIDIOUT midiOut) = 0;
  // 0 and the text of a result code; non-zero when there is no text for it.
  virtual MMRESULT midiOutGetErrorText(MMRESULT code, std::string& text) = 0;
};
