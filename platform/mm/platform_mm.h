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

  VELVIX_MM_OVERRIDES;

 private:
  std::unique_ptr<MidiOutDriver> midi_;
  std::unique_ptr<JoystickDriver> joystick_;
};

}  // namespace mm
