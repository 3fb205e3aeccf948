/*
 * Stands in for the multimedia system in tests: it logs calls as text and answers with results
 * chosen by the test, without reaching a device. Most calls go through Record, which picks the
 * result; on success the caller then fills its output or updates its state. mutex_ guards the
 * results, the sent messages and the capture window, while the log has its own lock. DeviceNames,
 * ErrorTexts and the other capitalized members are used without mutex_, so they must not be
 * changed while another thread makes calls.
 */
#include "tests/fakes/recording_mm_system.h"

#include <cstdio>

namespace {

std::string Hex8(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", value);
  return text;
}

// Widening to 64 bits lets handles, ids and flags share one list; a bool prints as a number, so
// {3, 0, 50, true} gives "3, 0, 50, 1".
std::string Args(std::initializer_list<std::uint64_t> values) {
  std::string text;
  for (auto value : values) {
    text += (text.empty() ? "" : ", ") + std::to_string(value);
  }
  return text;
}

}  // namespace

// A log passed in is not owned and must outlive this object.
RecordingMmSystem::RecordingMmSystem(CallLog* log) : log_(log != nullptr ? log : &ownLog_) {}

void RecordingMmSystem::SetResult(const std::string& operation, MMRESULT result) {
  std::lock_guard lock(mutex_);
  results_[operation] = result;
}

void RecordingMmSystem::QueueResults(const std::string& operation, std::vector<MMRESULT> results) {
  std::lock_guard lock(mutex_);
  auto& queue = queued_[operation];
  // Appends, so results queued earlier for the same operation are still used first.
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

// Logs first, so calls that are made to fail are recorded too. Queued results are used up before
// the fixed one: with 5 and 0 queued and SetResult at 7, the calls return 5, 0, then 7 from there
// on.
MMRESULT RecordingMmSystem::Record(const std::string& operation, const std::string& arguments) {
  log_->Add(operation + "(" + arguments + ")");
  std::lock_guard lock(mutex_);
  // A used-up queue stays in the map, so it must be checked for emptiness before front().
  if (auto queue = queued_.find(operation); queue != queued_.end() && !queue->second.empty()) {
    const MMRESULT result = queue->second.front();
    queue->second.pop_front();
    return result;
  }
  const auto result = results_.find(operation);
  return result != results_.end() ? result->second : MMSYSERR_NOERROR;
}

MMRESULT RecordingMmSystem::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  const MMRESULT result = Record("joyGetDevCaps", Args({joyId}));
  if (result == MMSYSERR_NOERROR) {
    caps = JoyCaps;
  }
  return result;
}

MMRESULT RecordingMmSystem::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                          bool changed) {
  const MMRESULT result = Record("joySetCapture", Args({window, joyId, period, changed}));
  if (result == MMSYSERR_NOERROR) {
    // Record has released mutex_ by now, so it can be taken again here.
    std::lock_guard lock(mutex_);
    captureWindow_ = window;
  }
  return result;
}

MMRESULT RecordingMmSystem::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  return Record("joySetThreshold", Args({joyId, threshold}));
}

MMRESULT RecordingMmSystem::joyReleaseCapture(std::uint16_t joyId) {
  {
    // The inner scope frees mutex_ before Record locks it. The window is cleared even if the
    // result set for this call is an error.
    std::lock_guard lock(mutex_);
    captureWindow_ = 0;
  }
  return Record("joyReleaseCapture", Args({joyId}));
}

std::uint16_t RecordingMmSystem::midiOutGetNumDevs() {
  // Bypasses Record because it returns a count, so SetResult has no effect here.
  log_->Add("midiOutGetNumDevs()");
  return static_cast<std::uint16_t>(DeviceNames.size());
}

MMRESULT RecordingMmSystem::midiOutGetDevCaps(std::uint16_t deviceId, MIDIOUTCAPS& caps) {
  const MMRESULT result = Record("midiOutGetDevCaps", Args({deviceId}));
  if (result != MMSYSERR_NOERROR) {
    return result;
  }
  // The mapper's id is no index into DeviceNames, so it is tested before the bounds. With two
  // names, ids 0 and 1 succeed and 2 gives MMSYSERR_BADDEVICEID, even though Record reported
  // success.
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
  const MMRESULT result = Record("midiOutOpen", Args({deviceId, callback, instance, flags}));
  // A failed open uses up no handle and leaves *midiOut as it was.
  if (result == MMSYSERR_NOERROR) {
    *midiOut = NextHandle++;
  }
  return result;
}

MMRESULT RecordingMmSystem::midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) {
  {
    std::lock_guard lock(mutex_);
    // Kept before the result is known, so Sent() also holds messages whose call returned an error.
    sent_.push_back(message);
  }
  return Record("midiOutShortMsg", std::to_string(midiOut) + ", " + Hex8(message));
}

MMRESULT RecordingMmSystem::midiOutReset(HMIDIOUT midiOut) {
  return Record("midiOutReset", Args({midiOut}));
}

MMRESULT RecordingMmSystem::midiOutClose(HMIDIOUT midiOut) {
  return Record("midiOutClose", Args({midiOut}));
}

MMRESULT RecordingMmSystem::midiOutGetErrorText(MMRESULT code, std::string& text) {
  log_->Add("midiOutGetErrorText(" + std::to_string(code) + ")");
  const auto found = ErrorTexts.find(code);
  if (found == ErrorTexts.end()) {
    return MMSYSERR_BADERRNUM;
  }
  text = found->second;
  return MMSYSERR_NOERROR;
}
