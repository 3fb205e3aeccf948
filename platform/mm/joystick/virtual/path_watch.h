#pragma once

#include <string>

namespace mm {

// Tells a reader of a path when something happened to the name in its folder: the file was
// made, deleted, renamed, replaced or written to. On Linux it is an inotify watch on the folder,
// whose descriptor a reader adds to its poll(); elsewhere, or when the folder cannot be watched,
// there is no descriptor and the reader looks at the path every so often instead.
class PathWatch {
 public:
  explicit PathWatch(const std::string& path);
  ~PathWatch();
  PathWatch(const PathWatch&) = delete;
  PathWatch& operator=(const PathWatch&) = delete;

  // For poll() with POLLIN; -1 without a watch.
  int Fd() const { return fd_; }
  // Takes what the watch has to tell, without waiting; true when something happened to the
  // name. A watch whose folder goes away ends, and Fd() is -1 from then on.
  bool Drain();

 private:
  void Close();

  int fd_ = -1;
  std::string name_;
};

// Whether path now names a file other than the one open at fd: the path was made anew (a FIFO
// deleted and made again, a file replaced). False while the path names nothing.
bool PathNamesAnotherFile(const std::string& path, int fd);

}  // namespace mm
