#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"
#include "tests/fakes/call_log.h"

// The multimedia system, MIDI output and joystick, recording every call of either with its
// arguments in one record, in order, and answering with results the test sets: one result for
// every call of an operation, or a queue of results for its next calls (the queue is used first).
//
// Entries read like "midiOutOpen(65535, 0, 0, 0)" or "midiOutShortMsg(1, 0x007f01b0)": ids and
// handles in decimal, short messages as eight hex digits.
class RecordingMmSystem : public MidiOutSystem, public JoystickSystem {
 public:
  explicit RecordingMmSystem(CallLog* log = nullptr);

  // Results by operation name ("midiOutOpen", "joySetCapture", ...).
  void SetResult(const std::string& operation, MMRESULT result);
  void QueueResults(const std::string& operation, std::vector<MMRESULT> results);

  // What the joystick looks like, to joyGetDevCaps.
  JOYCAPS JoyCaps{
      .szPname = "Fake joystick", .wNumButtons = 4, .wPeriodMin = 1, .wPeriodMax = 1000};
  MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) override;
  // The capture, kept for CaptureWindow.
  MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                         bool changed) override;
  MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) override;
  MMRESULT joyReleaseCapture(std::uint16_t joyId) override;

  // What the MIDI output devices look like, to midiOutGetNumDevs and midiOutGetDevCaps.
  std::vector<std::string> DeviceNames;
  std::string MapperName = "Virtual port (Velvix)";
  std::uint16_t midiOutGetNumDevs() override;
  MMRESULT midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) override;
  // Handed out by a successful open, then counted up.
  HMIDIOUT NextHandle = 1;
  MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                       std::uintptr_t instance, std::uint32_t flags) override;
  // Kept for Sent.
  MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) override;
  MMRESULT midiOutReset(HMIDIOUT midiOut) override;
  MMRESULT midiOutClose(HMIDIOUT midiOut) override;
  // The texts midiOutGetErrorText gives; codes without an entry have no text.
  std::map<MMRESULT, std::string> ErrorTexts;
  MMRESULT midiOutGetErrorText(MMRESULT code, std::string& text) override;

  // What was sent and called.
  std::vector<std::uint32_t> Sent() const;
  std::vector<std::string> Calls() const { return log_->Entries(); }
  CallLog& Log() { return *log_; }
  HWND CaptureWindow() const;

 private:
  MMRESULT Record(const std::string& operation, const std::string& arguments);

  CallLog ownLog_;
  CallLog* log_;
  mutable std::mutex mutex_;
  std::map<std::string, MMRESULT> results_;
  std::map<std::string, std::deque<MMRESULT>> queued_;
  std::vector<std::uint32_t> sent_;
  HWND captureWindow_ = 0;
};
