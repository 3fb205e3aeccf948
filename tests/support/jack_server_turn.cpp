#include "tests/support/jack_server_turn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace {

constexpr const char* kLockPath = "/tmp/velvix-jack-server-turn.lock";

// The process's hold on the lock, shared by its JackServerTurns.
std::mutex holdMutex;
int holdFd = -1;
int holders = 0;

int TryLock() {
  const int fd = ::open(kLockPath, O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    return -1;
  }
  ::fchmod(fd, 0666);  // past the umask: every user's tests share the turn
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

JackServerTurn::JackServerTurn(std::chrono::milliseconds timeout) {
  std::lock_guard lock(holdMutex);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (holders == 0 && (holdFd = TryLock()) < 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ++holders;
  held_ = true;
}

JackServerTurn::~JackServerTurn() {
  if (!held_) {
    return;
  }
  std::lock_guard lock(holdMutex);
  if (--holders == 0) {
    ::close(holdFd);  // gives the turn back
    holdFd = -1;
  }
}
