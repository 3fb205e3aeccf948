/*
 * Forwards MIDI output and joystick calls to the real drivers and writes one line of text per call
 * to a shared log. Each override calls its base class first, then logs the arguments with the
 * result, so a line is added only once the driver has answered. Entry builds the lines whose
 * numbers are all decimal; midiOutShortMsg formats its own. Both classes hold the log by
 * reference, so it must outlive them.
 */
#include "tests/integration/observed_mm.h"

#include <cstdio>
#include <initializer_list>
#include <memory>

#include "platform/mm/midi/midi_synth_device.h"
#include "platform/win/window.h"

namespace {

// "name(1, 2) = result": the numbers in decimal.
std::string Entry(const char* name, std::initializer_list<unsigned long> numbers,
                  unsigned long result) {
  std::string text = std::string(name) + "(";
  for (const unsigned long number : numbers) {
    // The comma goes before every number but the first, told by the opening bracket still being
    // last: {0, 5} gives "(0, 5", and an empty list leaves "(".
    text += (text.back() == '(' ? "" : ", ") + std::to_string(number);
  }
  return text + ") = " + std::to_string(result);
}

}  // namespace

ObservedMidiOut::ObservedMidiOut(CallLog& log)
    : mm::MidiOutDriver(std::make_unique<mm::MidiSynthDevice>()), log_(log) {}

std::uint16_t ObservedMidiOut::midiOutGetNumDevs() {
  // The qualified name calls the base version directly; an unqualified call would come back to
  // this override and recurse without end.
  const std::uint16_t count = MidiOutDriver::midiOutGetNumDevs();
  log_.Add(Entry("midiOutGetNumDevs", {}, count));
  return count;
}

MMRESULT ObservedMidiOut::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  const MMRESULT result = MidiOutDriver::midiOutGetDevCaps(deviceId, caps);
  log_.Add(Entry("midiOutGetDevCaps", {deviceId}, result));
  return result;
}

MMRESULT ObservedMidiOut::midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId,
                                      std::uintptr_t callback, std::uintptr_t instance,
                                      std::uint32_t flags) {
  const MMRESULT result = MidiOutDriver::midiOutOpen(midiOut, deviceId, callback, instance, flags);
  // Read after the call, since the driver fills it in; a null pointer is logged as handle 0.
  const HMIDIOUT handle = midiOut != nullptr ? *midiOut : 0;
  log_.Add(Entry("midiOutOpen", {deviceId}, result) + ", handle " + std::to_string(handle));
  return result;
}

MMRESULT ObservedMidiOut::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  const MMRESULT result = MidiOutDriver::midiOutShortMsg(midiOut, message);
  char text[64];
  // With 32-bit numbers the longest text is 52 characters and its terminator, so 64 bytes never
  // cut it. The zero padding keeps 0x7f01b0 as 0x007f01b0.
  std::snprintf(text, sizeof text, "midiOutShortMsg(%u, 0x%08x) = %u", unsigned{midiOut},
                static_cast<unsigned>(message), unsigned{result});
  log_.Add(text);
  return result;
}

MMRESULT ObservedMidiOut::midiOutReset(HMIDIOUT midiOut) {
  const MMRESULT result = MidiOutDriver::midiOutReset(midiOut);
  log_.Add(Entry("midiOutReset", {midiOut}, result));
  return result;
}

MMRESULT ObservedMidiOut::midiOutClose(HMIDIOUT midiOut) {
  const MMRESULT result = MidiOutDriver::midiOutClose(midiOut);
  log_.Add(Entry("midiOutClose", {midiOut}, result));
  return result;
}

MMRESULT ObservedMidiOut::midiOutGetErrorText(MMRESULT code, std::string& text) {
  const MMRESULT result = MidiOutDriver::midiOutGetErrorText(code, text);
  // Only the code and the result are logged; the text itself goes back to the caller through the
  // reference.
  log_.Add(Entry("midiOutGetErrorText", {code}, result));
  return result;
}

ObservedJoystick::ObservedJoystick(CallLog& log)
    : mm::JoystickDriver({.post = win::PostMessage, .postReplacing = win::PostReplacing}),
      log_(log) {}

MMRESULT ObservedJoystick::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  const MMRESULT result = JoystickDriver::joyGetDevCaps(joyId, caps);
  log_.Add(Entry("joyGetDevCaps", {joyId}, result));
  return result;
}

MMRESULT ObservedJoystick::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                         bool changed) {
  const MMRESULT result = JoystickDriver::joySetCapture(window, joyId, period, changed);
  // The flag is logged as a number: joystick 0, period 5 and changed true read "joySetCapture(0,
  // 5, 1)".
  log_.Add(Entry("joySetCapture", {joyId, period, changed ? 1ul : 0ul}, result));
  return result;
}

MMRESULT ObservedJoystick::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  const MMRESULT result = JoystickDriver::joySetThreshold(joyId, threshold);
  log_.Add(Entry("joySetThreshold", {joyId, threshold}, result));
  return result;
}

MMRESULT ObservedJoystick::joyReleaseCapture(std::uint16_t joyId) {
  const MMRESULT result = JoystickDriver::joyReleaseCapture(joyId);
  log_.Add(Entry("joyReleaseCapture", {joyId}, result));
  return result;
}
