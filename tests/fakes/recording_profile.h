#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/profile.h"
#include "tests/fakes/call_log.h"

// A profile held in memory that records every call, in order, as e.g.
// "GetProfileInt(Sondrik, Xmsg, 176)", "GetProfileString(Sondrik, SynthFont, )" or
// "WriteProfileString(Sondrik, Xmsg, 0xb0)". Names match
// without regard to case and values read as numbers the way the real file reads them, so texts
// written can be read back.
class RecordingProfile : public profile::Profile {
 public:
  explicit RecordingProfile(CallLog* log = nullptr);

  // Stores text under the key without recording a call.
  void Set(const std::string& section, const std::string& key, const std::string& text);
  // The stored text, or nullptr when the key was never set or written.
  const std::string* Find(const std::string& section, const std::string& key) const;
  // While on, writes are recorded but refused (false) and change nothing.
  void FailWrites(bool fail) { failWrites_ = fail; }

  // Keys and texts of the successful writes, in order.
  const std::vector<std::pair<std::string, std::string>>& Written() const { return written_; }
  std::vector<std::string> Calls() const { return log_->Entries(); }
  CallLog& Log() { return *log_; }

  std::uint16_t GetProfileInt(const std::string& section, const std::string& key,
                              int defaultValue) override;
  std::string GetProfileString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) override;
  // Not recorded: it reads no value and changes nothing, and the record stays one of the
  // values read and written.
  std::vector<std::string> GetProfileKeyNames(const std::string& section) override;
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& text) override;

 private:
  struct Entry {
    std::string section;
    std::string key;
    std::string text;
  };

  CallLog ownLog_;
  CallLog* log_;
  bool failWrites_ = false;
  std::vector<Entry> entries_;
  std::vector<std::pair<std::string, std::string>> written_;
};
