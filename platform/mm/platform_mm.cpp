/*
 * Passes each joystick and MIDI output call to one of two drivers owned by this object, handing
 * arguments and result codes through unchanged. It keeps no state of its own beyond the drivers,
 * so checks on ids, handles and buffers are left to them.
 */
#include "platform/mm/platform_mm.h"

#include "platform/mm/joystick/joystick_driver.h"
#include "platform/mm/midi/midi_out_driver.h"
#include "platform/mm/midi/midi_synth_device.h"

namespace mm {

// The joystick driver posts from its own thread, so poster has to stay valid for as long as this
// object lives.
PlatformMm::PlatformMm(MessagePoster& poster)
    : midi_(std::make_unique<MidiOutDriver>(std::make_unique<MidiSynthDevice>())),
      joystick_(std::make_unique<JoystickDriver>(poster)) {}

// Defined here because unique_ptr needs the complete driver types to delete them, and the header
// only declares them. Members go in reverse order, so the joystick driver is destroyed before the
// MIDI one.
PlatformMm::~PlatformMm() = default;

MMRESULT PlatformMm::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  return joystick_->GetDevCaps(joyId, caps);
}

MMRESULT PlatformMm::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                   bool changed) {
  return joystick_->SetCapture(window, joyId, period, changed);
}

MMRESULT PlatformMm::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  return joystick_->SetThreshold(joyId, threshold);
}

MMRESULT PlatformMm::joyReleaseCapture(std::uint16_t joyId) {
  return joystick_->ReleaseCapture(joyId);
}

std::uint16_t PlatformMm::midiOutGetNumDevs() {
  return midi_->GetNumDevs();
}

MMRESULT PlatformMm::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  return midi_->GetDevCaps(deviceId, caps);
}

MMRESULT PlatformMm::midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                                 std::uintptr_t instance, std::uint32_t flags) {
  return midi_->Open(midiOut, deviceId, callback, instance, flags);
}

MMRESULT PlatformMm::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  return midi_->ShortMsg(midiOut, message);
}

MMRESULT PlatformMm::midiOutReset(HMIDIOUT midiOut) {
  return midi_->Reset(midiOut);
}

MMRESULT PlatformMm::midiOutClose(HMIDIOUT midiOut) {
  return midi_->Close(midiOut);
}

MMRESULT PlatformMm::midiOutGetErrorText(MMRESULT code, std::string& text) {
  return midi_->GetErrorText(code, text);
}

}  // namespace mm
