#include "tests/integration/observed_mm.h"

#include <cstdio>

namespace {

std::string Numbers(std::initializer_list<unsigned> values) {
  std::string text;
  for (unsigned value : values) {
    text += (text.empty() ? "" : ", ") + std::to_string(value);
  }
  return text;
}

}  // namespace

MMRESULT ObservedMm::Logged(const std::string& call, MMRESULT result) {
  log_.Add(call + " = " + std::to_string(result));
  return result;
}

MMRESULT ObservedMm::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  return Logged("joyGetDevCaps(" + Numbers({joyId}) + ")", real_.joyGetDevCaps(joyId, caps));
}

// The window is always the main window; the record leaves it out so that it reads the same in
// every run.
MMRESULT ObservedMm::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                   bool changed) {
  return Logged("joySetCapture(" + Numbers({joyId, period, changed ? 1u : 0u}) + ")",
                real_.joySetCapture(window, joyId, period, changed));
}

MMRESULT ObservedMm::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  return Logged("joySetThreshold(" + Numbers({joyId, threshold}) + ")",
                real_.joySetThreshold(joyId, threshold));
}

MMRESULT ObservedMm::joyReleaseCapture(std::uint16_t joyId) {
  return Logged("joyReleaseCapture(" + Numbers({joyId}) + ")", real_.joyReleaseCapture(joyId));
}

std::uint16_t ObservedMm::midiOutGetNumDevs() {
  const std::uint16_t count = real_.midiOutGetNumDevs();
  log_.Add("midiOutGetNumDevs() = " + std::to_string(count));
  return count;
}

MMRESULT ObservedMm::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  return Logged("midiOutGetDevCaps(" + Numbers({deviceId}) + ")",
                real_.midiOutGetDevCaps(deviceId, caps));
}

MMRESULT ObservedMm::midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                                 std::uintptr_t instance, std::uint32_t flags) {
  const MMRESULT result = real_.midiOutOpen(midiOut, deviceId, callback, instance, flags);
  const HMIDIOUT handle = midiOut != nullptr ? *midiOut : 0;
  log_.Add("midiOutOpen(" + Numbers({deviceId}) + ") = " + std::to_string(result) + ", handle " +
           std::to_string(handle));
  return result;
}

MMRESULT ObservedMm::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  char text[64];
  std::snprintf(text, sizeof text, "midiOutShortMsg(%u, 0x%08x)", midiOut, message);
  return Logged(text, real_.midiOutShortMsg(midiOut, message));
}

MMRESULT ObservedMm::midiOutReset(HMIDIOUT midiOut) {
  return Logged("midiOutReset(" + Numbers({midiOut}) + ")", real_.midiOutReset(midiOut));
}

MMRESULT ObservedMm::midiOutClose(HMIDIOUT midiOut) {
  return Logged("midiOutClose(" + Numbers({midiOut}) + ")", real_.midiOutClose(midiOut));
}

MMRESULT ObservedMm::midiOutGetErrorText(MMRESULT code, std::string& text) {
  return Logged("midiOutGetErrorText(" + Numbers({code}) + ")",
                real_.midiOutGetErrorText(code, text));
}
