#include "platform/profile/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

namespace profile {
namespace {

using Clock = std::chrono::steady_clock;

// How often a held lock is tried again: short beside the wait, long beside a try.
constexpr std::chrono::milliseconds kRetry{20};
// Another copy's save holds the lock for milliseconds; a wait longer than this is worth a word.
constexpr std::chrono::milliseconds kQuietWait{250};

}  // namespace

FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds wait)
    : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  const Clock::time_point start = Clock::now();
  bool told = false;
  for (error_ = TryLock(); error_ == EWOULDBLOCK && Clock::now() - start < wait;
       error_ = TryLock()) {
    if (!told && Clock::now() - start >= kQuietWait) {
      std::fprintf(stderr,
                   "waiting for the lock %s, which another program holds (%.1f s at most)\n",
                   path.c_str(), std::chrono::duration<double>(wait).count());
      told = true;
    }
    std::this_thread::sleep_for(kRetry);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

int FileLock::TryLock() {
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

}  // namespace profile
