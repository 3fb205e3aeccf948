#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

// Records that one thread appends and another waits for and takes out whole: the benchmarks'
// view of what the chain did, in order.
template <class T>
class EventLog {
 public:
  void Add(const T& item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(item);
    }
    added_.notify_all();
  }

  // Waits until the log holds at least count records; false when the timeout passes first.
  bool WaitForSize(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return added_.wait_for(lock, timeout, [&] { return items_.size() >= count; });
  }

  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

  // Everything recorded since the last take, oldest first; the log is empty afterwards.
  std::vector<T> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(items_, {});
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::vector<T> items_;
};
