#pragma once

#include <memory>

#include "devices/mm_system.h"

namespace mm {

class MidiOutDriver;
class JoystickDriver;

// The multimedia system of this machine: MIDI output on RtMidi and the built-in synth on
// FluidSynth, joystick 1 on SDL2. The joystick driver delivers its events through the poster,
// from its own thread.
class PlatformMm final : public MmSystem {
 public:
  explicit PlatformMm(MessagePoster& poster);
  ~PlatformMm() override;

  MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) override;
  MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                         bool changed) override;
  MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) override;
  MMRESULT joyReleaseCapture(std::uint16_t joyId) override;
  std::uint16_t midiOutGetNumDevs() override;
  MMRESULT midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) override;
  MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                       std::uintptr_t instance, std::uint32_t flags) override;
  MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) override;
  MMRESULT midiOutReset(HMIDIOUT midiOut) override;
  MMRESULT midiOutClose(HMIDIOUT midiOut) override;
  MMRESULT midiOutGetErrorText(MMRESULT code, std::string& text) override;

 private:
  std::unique_ptr<MidiOutDriver> midi_;
  std::unique_ptr<JoystickDriver> joystick_;
};

}  // namespace mm
