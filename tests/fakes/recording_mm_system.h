#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "devices/mm_system.h"
#include "tests/fakes/call_log.h"

// A multimedia system that records every call with its arguments, in order, and answers with
// results the test sets: one result for every call of an operation, or a queue of results for
// its next calls (the queue is used first).
//
// Entries read like "midiOutOpen(65535, 0, 0, 0)" or "midiOutShortMsg(1, 0x007f01b0)": ids and
// handles in decimal, short messages as eight hex digits.
class RecordingMmSystem : public MmSystem {
 public:
  explicit RecordingMmSystem(CallLog* log = nullptr);

  // Results by operation name ("midiOutOpen", "joySetCapture", ...).
  void SetResult(const std::string& operation, MMRESULT result);
  void QueueResults(const std::string& operation, std::vector<MMRESULT> results);

  // What the devices look like.
  std::vector<std::string> DeviceNames;
  std::string MapperName = "Virtual port (Velvix)";
  JOYCAPS JoyCaps{
      .szPname = "Fake joystick", .wNumButtons = 4, .wPeriodMin = 1, .wPeriodMax = 1000};
  std::map<MMRESULT, std::string> ErrorTexts;  // codes without an entry have no text
  HMIDIOUT NextHandle = 1;                     // handed out by a successful open, then counted up

  // What was sent and called.
  std::vector<std::uint32_t> Sent() const;
  std::vector<std::string> Calls() const { return log_->Entries(); }
  CallLog& Log() { return *log_; }
  HWND CaptureWindow() const;

  VELVIX_MM_OVERRIDES;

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
