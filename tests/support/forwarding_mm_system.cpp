/*
 * Calls the real system first and reports afterwards, so an observer sees a call only once its
 * answer is known. Each operation builds an MmCall from its arguments and asks the target. Most
 * then hand both to Told, which completes the record, passes it to the subclass's Returned and
 * gives the answer back to the caller. No state is kept here besides the reference to the target,
 * which must outlive this object.
 */
#include "tests/support/forwarding_mm_system.h"

MMRESULT ForwardingMmSystem::Told(MmCall call, MMRESULT result) {
  // The record arrives without its answer: C++ leaves open whether it or the target's call is
  // evaluated first, but both are finished before this line.
  call.result = result;
  Returned(call);
  return result;
}

MMRESULT ForwardingMmSystem::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  return Told({"joyGetDevCaps", {joyId}, 1}, target_.joyGetDevCaps(joyId, caps));
}

MMRESULT ForwardingMmSystem::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                           bool changed) {
  return Told({"joySetCapture", {joyId, period, changed ? 1u : 0u}, 3},
              target_.joySetCapture(window, joyId, period, changed));
}

MMRESULT ForwardingMmSystem::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  return Told({"joySetThreshold", {joyId, threshold}, 2},
              target_.joySetThreshold(joyId, threshold));
}

MMRESULT ForwardingMmSystem::joyReleaseCapture(std::uint16_t joyId) {
  return Told({"joyReleaseCapture", {joyId}, 1}, target_.joyReleaseCapture(joyId));
}

std::uint16_t ForwardingMmSystem::midiOutGetNumDevs() {
  const std::uint16_t count = target_.midiOutGetNumDevs();
  // The answer here is a count, so it goes straight into the result field: two devices are
  // reported as result 2.
  Returned({"midiOutGetNumDevs", {}, 0, count});
  return count;
}

MMRESULT ForwardingMmSystem::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  return Told({"midiOutGetDevCaps", {deviceId}, 1}, target_.midiOutGetDevCaps(deviceId, caps));
}

MMRESULT ForwardingMmSystem::midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId,
                                         std::uintptr_t callback, std::uintptr_t instance,
                                         std::uint32_t flags) {
  // This call needs a statement of its own: the handle exists only after the target has filled it
  // in, and reading it beside the call in one argument list would leave the order open.
  const MMRESULT result = target_.midiOutOpen(midiOut, deviceId, callback, instance, flags);
  const HMIDIOUT handle = midiOut != nullptr ? *midiOut : 0;
  return Told({"midiOutOpen", {deviceId}, 1, 0, handle}, result);
}

MMRESULT ForwardingMmSystem::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  return Told({"midiOutShortMsg", {midiOut, message}, 2},
              target_.midiOutShortMsg(midiOut, message));
}

MMRESULT ForwardingMmSystem::midiOutReset(HMIDIOUT midiOut) {
  return Told({"midiOutReset", {midiOut}, 1}, target_.midiOutReset(midiOut));
}

MMRESULT ForwardingMmSystem::midiOutClose(HMIDIOUT midiOut) {
  return Told({"midiOutClose", {midiOut}, 1}, target_.midiOutClose(midiOut));
}

MMRESULT ForwardingMmSystem::midiOutGetErrorText(MMRESULT code, std::string& text) {
  return Told({"midiOutGetErrorText", {code}, 1}, target_.midiOutGetErrorText(code, text));
}
