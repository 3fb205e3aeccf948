#pragma once

#include <chrono>
#include <filesystem>

namespace profile {

// An exclusive advisory lock (flock) on a lock file, held while the object lives. Every writer
// of a profile holds it across its read-modify-write, so two running copies never both change
// the same old text and lose each other's lines.
class FileLock {
 public:
  // Creates the lock file if needed (0600) and takes the lock. While another process holds it,
  // waits, at most for wait, and says so on standard error when the wait is not over at once.
  FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // 0 when the lock is held, EWOULDBLOCK when another process held it for all of the wait,
  // otherwise the errno of the failure.
  int Error() const { return error_; }

 private:
  // 0, or the errno of a try that did not take the lock.
  int TryLock();

  int fd_ = -1;
  int error_ = 0;
};

}  // namespace profile
