#pragma once

#include <string>

#include "devices/mm_system.h"
#include "tests/fakes/call_log.h"

// The real multimedia system with a record of every call the program makes of it and the result
// each one got, in order, as "midiOutShortMsg(1, 0x004001b0) = 0". It passes every call and
// every answer through unchanged, so the program runs exactly as it would without it; the record
// shows what a user cannot see: a send that failed, the period a capture was made with.
class ObservedMm : public MmSystem {
 public:
  ObservedMm(MmSystem& real, CallLog& log) : real_(real), log_(log) {}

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
  MMRESULT Logged(const std::string& call, MMRESULT result);

  MmSystem& real_;
  CallLog& log_;
};
