/*
 * Follows a path by watching its folder with inotify, so that a name can be told of even while no
 * file bears it. Drain empties the queue of events and matches their names against the path's last
 * part; a descriptor of -1 means no watch.
 */
#include "platform/mm/joystick/virtual/path_watch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#if defined(__linux__)
#include <sys/inotify.h>
#endif

namespace mm {

PathWatch::PathWatch(const std::string& path) {
#if defined(__linux__)
  const std::filesystem::path whole(path);
  name_ = whole.filename().string();
  // A bare name such as "pad" has no parent path, so the current folder is watched.
  const std::string folder = whole.has_parent_path() ? whole.parent_path().string() : ".";
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;
  if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), kEvents) < 0) {
    Close();
  }
#endif
}

PathWatch::~PathWatch() {
  Close();
}

bool PathWatch::Drain() {
  bool happened = false;
#if defined(__linux__)
  alignas(inotify_event) char buffer[4096];
  while (fd_ >= 0) {
    const ssize_t count = read(fd_, buffer, sizeof buffer);
    if (count <= 0) {
      break;
    }
    for (ssize_t at = 0; at < count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events about the folder itself carry no name (len 0).
      happened = happened || (event->len > 0 && name_ == event->name);
      if ((event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0) {
        Close();  // the folder is gone or elsewhere: from now on the reader looks for itself
        return true;
      }
      // Records vary in length: len counts the name with its padding, so the next header follows
      // both.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
#endif
  return happened;
}

void PathWatch::Close() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

bool PathNamesAnotherFile(const std::string& path, int fd) {
  struct stat named {};
  struct stat open {};
  // Inode numbers are unique only within one device, so both are compared.
  return stat(path.c_str(), &named) == 0 && fstat(fd, &open) == 0 &&
         (named.st_dev != open.st_dev || named.st_ino != open.st_ino);
}

}  // namespace mm
