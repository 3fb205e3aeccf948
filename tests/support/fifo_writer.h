#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

// Opens the FIFO for writing once a reader has it open, as a shell's `>` would, without ever
// blocking: -1 if no reader comes within ten seconds.
inline int OpenFifoForWriting(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != ENXIO) {
      return fd;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

// One writer: opens the FIFO, writes the text and closes it again, as `echo text > fifo` does.
inline bool WriteToFifo(const std::string& path, const std::string& text) {
  const int fd = OpenFifoForWriting(path);
  if (fd < 0) {
    return false;
  }
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}
