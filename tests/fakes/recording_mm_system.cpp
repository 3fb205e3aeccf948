/*
 * Stands in for the multimedia system and its synth: each operation is written to a log as text,
 * then answered either from what a test has set up or by a real system. Most operations build a
 * Call and hand it to Answer, which picks between the two ways. Without a real system, results
 * come from the queued and fixed results by operation name, and output data such as names and
 * capabilities from the fields a test fills. With one, the real result is passed back and added to
 * the log entry.
 */
#include "tests/fakes/recording_mm_system.h"

#include <cstdio>

namespace {

// Keeps the low 32 bits and pads to eight digits, so 0x7f3c90 becomes 0x007f3c90.
std::string Hex8(std::uint64_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
  return text;
}

// The text must already hold the opening bracket: a bracket as last character means that this is
// the first argument and needs no comma.
void Append(std::string& text, const std::string& number) {
  text += (text.back() == '(' ? "" : ", ") + number;
}

}  // namespace

// A log passed in is not owned and must outlive this object; without one the entries go to
// ownLog_.
RecordingMmSystem::RecordingMmSystem(CallLog* log, RealMm real)
    : log_(log != nullptr ? log : &ownLog_), real_(real) {}

// Stays in force for every later call of the operation, but queued results are used up first.
void RecordingMmSystem::SetResult(const std::string& operation, MMRESULT result) {
  std::lock_guard lock(mutex_);
  results_[operation] = result;
}

// Adds behind results still waiting, so several calls build one sequence.
void RecordingMmSystem::QueueResults(const std::string& operation, std::vector<MMRESULT> results) {
  std::lock_guard lock(mutex_);
  auto& queue = queued_[operation];
  queue.insert(queue.end(), results.begin(), results.end());
}

std::vector<std::uint32_t> RecordingMmSystem::Sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

HWND RecordingMmSystem::CaptureWindow() const {
  std::lock_guard lock(mutex_);
  return captureWindow_;
}

// With no real system, joySetCapture for window 7, joystick 0, period 10 and changed true logs
// "joySetCapture(7, 0, 10, 1)". With one, the window and callback numbers are left out and the
// result follows, as in "joySetCapture(0, 10, 1) = 0".
MMRESULT RecordingMmSystem::Answer(const Call& call, const std::function<MMRESULT()>& real) {
  // One real system of the three is enough to switch every call made through here, and real then
  // uses the one its operation belongs to, which must be set.
  const bool observing =
      real_.midi != nullptr || real_.joystick != nullptr || real_.synth != nullptr;
  std::string text = std::string(call.operation) + "(" + call.words;
  if (call.window && !observing) {
    Append(text, std::to_string(*call.window));
  }
  for (std::size_t i = 0; i < call.asked.size(); ++i) {
    // Only the last number is a MIDI message; the handle before it stays decimal.
    const bool hex = call.hexMessage && i + 1 == call.asked.size();
    Append(text, hex ? Hex8(call.asked[i]) : std::to_string(call.asked[i]));
  }
  if (!observing) {
    for (const std::uint64_t number : call.callbacks) {
      Append(text, std::to_string(number));
    }
    log_->Add(text + ")");
    return TestsResult(call.operation);
  }
  // Runs without mutex_ held, and the entry is added only after it returns, so whatever the real
  // call logs itself comes first.
  const MMRESULT result = real();
  log_->Add(text + ") = " + std::to_string(result));
  return result;
}

// With 2 set as the fixed result and 4, 0 queued, three calls get 4, 0 and then 2. An operation
// nobody set up succeeds.
MMRESULT RecordingMmSystem::TestsResult(const std::string& operation) {
  std::lock_guard lock(mutex_);
  if (auto queue = queued_.find(operation); queue != queued_.end() && !queue->second.empty()) {
    const MMRESULT result = queue->second.front();
    queue->second.pop_front();
    return result;
  }
  const auto result = results_.find(operation);
  return result != results_.end() ? result->second : MMSYSERR_NOERROR;
}

MMRESULT RecordingMmSystem::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  const MMRESULT result = Answer({.operation = "joyGetDevCaps", .asked = {joyId}},
                                 [&] { return real_.joystick->joyGetDevCaps(joyId, caps); });
  // The fake fills caps only on success; a real system has already filled them.
  if (real_.joystick != nullptr || result != MMSYSERR_NOERROR) {
    return result;
  }
  if (joyId == JOYSTICKID1) {
    caps = JoyCaps;
    return result;
  }
  const auto further = FurtherJoyCaps.find(joyId);
  // Joysticks after the first count as unplugged until a test gives them an entry.
  if (further == FurtherJoyCaps.end()) {
    return JOYERR_UNPLUGGED;
  }
  caps = further->second;
  return result;
}

MMRESULT RecordingMmSystem::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                          bool changed) {
  const MMRESULT result =
      Answer({.operation = "joySetCapture", .asked = {joyId, period, changed}, .window = window},
             [&] { return real_.joystick->joySetCapture(window, joyId, period, changed); });
  // A refused capture leaves the window of the earlier one in place.
  if (result == MMSYSERR_NOERROR) {
    std::lock_guard lock(mutex_);
    captureWindow_ = window;
  }
  return result;
}

MMRESULT RecordingMmSystem::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  return Answer({.operation = "joySetThreshold", .asked = {joyId, threshold}},
                [&] { return real_.joystick->joySetThreshold(joyId, threshold); });
}

MMRESULT RecordingMmSystem::joyReleaseCapture(std::uint16_t joyId) {
  {
    std::lock_guard lock(mutex_);
    // Forgotten before the answer is known, so even a release that fails clears it.
    captureWindow_ = 0;
  }
  return Answer({.operation = "joyReleaseCapture", .asked = {joyId}},
                [&] { return real_.joystick->joyReleaseCapture(joyId); });
}

// The count is the answer itself: the real one's, or how many DeviceNames the fake has.
std::uint16_t RecordingMmSystem::midiOutGetNumDevs() {
  // Does not go through Answer, so a result set for this operation has no effect.
  if (real_.midi == nullptr) {
    log_->Add("midiOutGetNumDevs()");
    return static_cast<std::uint16_t>(DeviceNames.size());
  }
  const std::uint16_t count = real_.midi->midiOutGetNumDevs();
  log_->Add("midiOutGetNumDevs() = " + std::to_string(count));
  return count;
}

MMRESULT RecordingMmSystem::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  const MMRESULT result = Answer({.operation = "midiOutGetDevCaps", .asked = {deviceId}},
                                 [&] { return real_.midi->midiOutGetDevCaps(deviceId, caps); });
  if (result != MMSYSERR_NOERROR || real_.midi != nullptr) {
    return result;
  }
  // The mapper has a special id that is no index into DeviceNames, so it is tested before the
  // range. With two names, ids 0 and 1 are found and 2 is a bad device.
  if (deviceId == MIDI_MAPPER) {
    caps.szPname = MapperName;
  } else if (deviceId < DeviceNames.size()) {
    caps.szPname = DeviceNames[deviceId];
  } else {
    return MMSYSERR_BADDEVICEID;
  }
  return MMSYSERR_NOERROR;
}

MMRESULT RecordingMmSystem::midiOutOpen(HMIDIOUT* midiOut, std::uint16_t deviceId,
                                        std::uintptr_t callback, std::uintptr_t instance,
                                        std::uint32_t flags) {
  if (real_.midi == nullptr) {
    const MMRESULT result = Answer(
        {.operation = "midiOutOpen", .asked = {deviceId}, .callbacks = {callback, instance, flags}},
        nullptr);
    // A failed open leaves the caller's handle untouched and uses up no number.
    if (result == MMSYSERR_NOERROR) {
      *midiOut = NextHandle++;
    }
    return result;
  }
  const MMRESULT result = real_.midi->midiOutOpen(midiOut, deviceId, callback, instance, flags);
  const HMIDIOUT handle = midiOut != nullptr ? *midiOut : 0;
  // Logged after the call because the handle is known only then.
  log_->Add("midiOutOpen(" + std::to_string(deviceId) + ") = " + std::to_string(result) +
            ", handle " + std::to_string(handle));
  return result;
}

MMRESULT RecordingMmSystem::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  {
    // The message is kept even if the answer is an error. The lock ends with this block because
    // TestsResult takes the same mutex.
    std::lock_guard lock(mutex_);
    sent_.push_back(message);
  }
  return Answer({.operation = "midiOutShortMsg", .asked = {midiOut, message}, .hexMessage = true},
                [&] { return real_.midi->midiOutShortMsg(midiOut, message); });
}

MMRESULT RecordingMmSystem::midiOutReset(HMIDIOUT midiOut) {
  return Answer({.operation = "midiOutReset", .asked = {midiOut}},
                [&] { return real_.midi->midiOutReset(midiOut); });
}

MMRESULT RecordingMmSystem::midiOutClose(HMIDIOUT midiOut) {
  return Answer({.operation = "midiOutClose", .asked = {midiOut}},
                [&] { return real_.midi->midiOutClose(midiOut); });
}

MMRESULT RecordingMmSystem::midiOutGetErrorText(MMRESULT code, std::string& text) {
  if (real_.midi != nullptr) {
    return Answer({.operation = "midiOutGetErrorText", .asked = {code}},
                  [&] { return real_.midi->midiOutGetErrorText(code, text); });
  }
  log_->Add("midiOutGetErrorText(" + std::to_string(code) + ")");
  // An unknown code leaves text as it was; a result set by SetResult plays no part.
  const auto found = ErrorTexts.find(code);
  if (found == ErrorTexts.end()) {
    return MMSYSERR_BADERRNUM;
  }
  text = found->second;
  return MMSYSERR_NOERROR;
}

MMRESULT RecordingMmSystem::SetSound(const SynthSound& sound) {
  const std::string words = sound.soundFont + ", " + std::to_string(sound.gain) + " dB, reverb " +
                            std::to_string(sound.reverb) + ", chorus " +
                            std::to_string(sound.chorus);
  return Answer({.operation = "SetSound", .words = words},
                [&] { return real_.synth->SetSound(sound); });
}

MMRESULT RecordingMmSystem::CheckSoundFont(const std::string& path) {
  return Answer({.operation = "CheckSoundFont", .words = path},
                [&] { return real_.synth->CheckSoundFont(path); });
}

// Leaves no entry in the log.
std::string RecordingMmSystem::SoundFontOverride() const {
  return real_.synth != nullptr ? real_.synth->SoundFontOverride() : SoundFontNamed;
}

bool RecordingMmSystem::ErrorText(MMRESULT code, std::string& text) const {
  if (real_.synth != nullptr) {
    const bool known = real_.synth->ErrorText(code, text);
    log_->Add("ErrorText(" + std::to_string(code) + ") = " + (known ? "1" : "0"));
    return known;
  }
  log_->Add("ErrorText(" + std::to_string(code) + ")");
  // Shares ErrorTexts with midiOutGetErrorText, so one entry serves both lookups.
  const auto found = ErrorTexts.find(code);
  if (found == ErrorTexts.end()) {
    return false;
  }
  text = found->second;
  return true;
}
