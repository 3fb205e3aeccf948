#pragma once

#include <string>

#include "platform/mm/joystick/joystick_driver.h"
#include "platform/mm/midi/midi_out_driver.h"
#include "tests/fakes/call_log.h"

// The real multimedia system with a record of every call the program makes of it and the result
// each one got, in order, as "midiOutShortMsg(1, 0x004001b0) = 0". Each call goes to the real
// driver and its answer back unchanged, so the program runs exactly as it would without the
// record; the record shows what a user cannot see: a send that failed, the period a capture was
// made with. The window of a capture is left out, so that the record reads the same in every run.

// The MIDI output devices on RtMidi, with the built-in synth.
class ObservedMidiOut final : public mm::MidiOutDriver {
 public:
  explicit ObservedMidiOut(CallLog& log);

  std::uint16_t midiOutGetNumDevs() override;
  MMRESULT midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) override;
  // Also the handle it gave: "midiOutOpen(0) = 0, handle 1".
  MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                       std::uintptr_t instance, std::uint32_t flags) override;
  // The message in eight hex digits.
  MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) override;
  MMRESULT midiOutReset(HMIDIOUT midiOut) override;
  MMRESULT midiOutClose(HMIDIOUT midiOut) override;
  MMRESULT midiOutGetErrorText(MMRESULT code, std::string& text) override;

 private:
  CallLog& log_;
};

// Joystick 1 on SDL2, whose events go to the window system's queues.
class ObservedJoystick final : public mm::JoystickDriver {
 public:
  explicit ObservedJoystick(CallLog& log);

  MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) override;
  MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                         bool changed) override;
  MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) override;
  MMRESULT joyReleaseCapture(std::uint16_t joyId) override;

 private:
  CallLog& log_;
};
