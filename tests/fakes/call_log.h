#pragma once

#include <mutex>
#include <string>
#include <vector>

// One ordered record of calls that several fakes can share, so a test can assert the order of
// calls across the multimedia system, the profile and message boxes. Safe to add to from any
// thread.
class CallLog {
 public:
  void Add(std::string entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  std::vector<std::string> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  // The entries that start with prefix, in order.
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const auto& entry : entries_) {
      if (entry.compare(0, prefix.size(), prefix) == 0) {
        found.push_back(entry);
      }
    }
    return found;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};
