#include "bench/counting_mm_system.h"

MMRESULT CountingMmSystem::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  return real_.joyGetDevCaps(joyId, caps);
}

MMRESULT CountingMmSystem::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                         bool changed) {
  return real_.joySetCapture(window, joyId, period, changed);
}

MMRESULT CountingMmSystem::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  return real_.joySetThreshold(joyId, threshold);
}

MMRESULT CountingMmSystem::joyReleaseCapture(std::uint16_t joyId) {
  return real_.joyReleaseCapture(joyId);
}

std::uint16_t CountingMmSystem::midiOutGetNumDevs() {
  return real_.midiOutGetNumDevs();
}

MMRESULT CountingMmSystem::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  return real_.midiOutGetDevCaps(deviceId, caps);
}

MMRESULT CountingMmSystem::midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId,
                                       std::uintptr_t callback, std::uintptr_t instance,
                                       std::uint32_t flags) {
  return real_.midiOutOpen(midiOut, deviceId, callback, instance, flags);
}

// Stamped once the real call has returned: the message is then on its way to the peer.
MMRESULT CountingMmSystem::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  const MMRESULT result = real_.midiOutShortMsg(midiOut, message);
  sent_.Add({message, std::chrono::steady_clock::now()});
  ++count_;
  return result;
}

MMRESULT CountingMmSystem::midiOutReset(HMIDIOUT midiOut) {
  return real_.midiOutReset(midiOut);
}

MMRESULT CountingMmSystem::midiOutClose(HMIDIOUT midiOut) {
  return real_.midiOutClose(midiOut);
}

MMRESULT CountingMmSystem::midiOutGetErrorText(MMRESULT code, std::string& text) {
  return real_.midiOutGetErrorText(code, text);
}
