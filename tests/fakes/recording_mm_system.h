#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"
#include "platform/mm/synth_system.h"
#include "tests/fakes/call_log.h"

// The multimedia system, MIDI output, joystick and the built-in synth's sound, recording every
// call of them in one record, in order. Its answers come from one of two places:
//
// - As a fake, the results the test sets: one result for every call of an operation, or a queue
//   of results for its next calls (the queue is used first), and the devices described below.
//   Entries read like "midiOutOpen(65535, 0, 0, 0)" or "midiOutShortMsg(1, 0x007f01b0)": every
//   argument, ids and handles in decimal, short messages as eight hex digits.
// - Given the real system (RealMm), from it: each call goes to the real one and its answer comes
//   back unchanged, so the program runs exactly as it would without the record, and the record
//   shows what a user cannot see: a send that failed, the period a capture was made with.
//   Entries read like "midiOutShortMsg(1, 0x004001b0) = 0": what was asked, without the window
//   and the callbacks, so that the record reads the same in every run, then the answer; an open
//   adds ", handle N".
struct RealMm {
  MidiOutSystem* midi = nullptr;
  JoystickSystem* joystick = nullptr;
  SynthSystem* synth = nullptr;
};

class RecordingMmSystem : public MidiOutSystem, public JoystickSystem, public SynthSystem {
 public:
  explicit RecordingMmSystem(CallLog* log = nullptr, RealMm real = {});

  // Results by operation name ("midiOutOpen", "joySetCapture", ...), for the fake.
  void SetResult(const std::string& operation, MMRESULT result);
  void QueueResults(const std::string& operation, std::vector<MMRESULT> results);

  // What the fake's joystick looks like, to joyGetDevCaps.
  JOYCAPS JoyCaps{
      .szPname = "Fake joystick", .wNumButtons = 4, .wPeriodMin = 1, .wPeriodMax = 1000};
  // Joysticks 2 to 4 that the fake has, by id: none unless a test gives them; the others answer
  // JOYERR_UNPLUGGED.
  std::map<std::uint16_t, JOYCAPS> FurtherJoyCaps;
  MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) override;
  // The capture, kept for CaptureWindow.
  MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                         bool changed) override;
  MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) override;
  MMRESULT joyReleaseCapture(std::uint16_t joyId) override;

  // What the fake's MIDI output devices look like, to midiOutGetNumDevs and midiOutGetDevCaps.
  std::vector<std::string> DeviceNames;
  std::string MapperName = "Virtual port (Velvix)";
  std::uint16_t midiOutGetNumDevs() override;
  MMRESULT midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) override;
  // Handed out by the fake's successful open, then counted up.
  HMIDIOUT NextHandle = 1;
  MMRESULT midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId, std::uintptr_t callback,
                       std::uintptr_t instance, std::uint32_t flags) override;
  // Kept for Sent.
  MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) override;
  MMRESULT midiOutReset(HMIDIOUT midiOut) override;
  MMRESULT midiOutClose(HMIDIOUT midiOut) override;
  // The texts the fake's midiOutGetErrorText gives; codes without an entry have no text.
  std::map<MMRESULT, std::string> ErrorTexts;
  MMRESULT midiOutGetErrorText(MMRESULT code, std::string& text) override;

  // The built-in synth's sound, recorded as "SetSound(/x.sf2, -6 dB, reverb 1, chorus 0)" and
  // "CheckSoundFont(/x.sf2)"; the fake's ErrorText gives the texts of ErrorTexts too.
  MMRESULT SetSound(const SynthSound& sound) override;
  MMRESULT CheckSoundFont(const std::string& path) override;
  // The fake's VELVIX_SOUNDFONT; not recorded.
  std::string SoundFontNamed;
  std::string SoundFontOverride() const override;
  bool ErrorText(MMRESULT code, std::string& text) const override;

  // What was sent and called.
  std::vector<std::uint32_t> Sent() const;
  std::vector<std::string> Calls() const { return log_->Entries(); }
  CallLog& Log() { return *log_; }
  HWND CaptureWindow() const;

 private:
  // One call as the record shows it: the numbers that say what was asked, and for the fake's
  // record also the window before them and the callbacks after them.
  struct Call {
    const char* operation = "";
    std::string words = {};  // what was asked, when it is no numbers
    std::vector<std::uint64_t> asked = {};
    std::optional<std::uint64_t> window = std::nullopt;
    std::vector<std::uint64_t> callbacks = {};
    bool hexMessage = false;  // the last number asked is a short message
  };
  // Records the call and gives its answer: the real system's (real), or the test's.
  MMRESULT Answer(const Call& call, const std::function<MMRESULT()>& real);
  MMRESULT TestsResult(const std::string& operation);

  CallLog ownLog_;
  CallLog* log_;
  const RealMm real_;
  mutable std::mutex mutex_;
  std::map<std::string, MMRESULT> results_;
  std::map<std::string, std::deque<MMRESULT>> queued_;
  std::vector<std::uint32_t> sent_;
  HWND captureWindow_ = 0;
};
