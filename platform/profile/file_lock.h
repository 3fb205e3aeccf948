#pragma once

#include <filesystem>

namespace profile {

// An exclusive advisory lock (flock) on a lock file, held while the object lives. Every writer
// of a profile holds it across its read-modify-write, so two running copies never both change
// the same old text and lose each other's lines.
class FileLock {
 public:
  // Creates the lock file if needed (0600) and waits for the lock.
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // 0 when the lock is held, otherwise the errno of the failure.
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace profile
