#include "bench/stick_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

StickFifo::StickFifo(std::filesystem::path path) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0600) != 0) {
    return;
  }
  // Read and write, so that the open neither waits for a reader nor fails without one; the
  // benchmark never reads from it.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
}

StickFifo::~StickFifo() {
  Close();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::chrono::steady_clock::time_point StickFifo::Write(const StickPosition& position) {
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%u %u 0\n", position.x, position.y);
  const auto at = std::chrono::steady_clock::now();
  if (fd_ >= 0) {
    [[maybe_unused]] const auto written = ::write(fd_, line, static_cast<std::size_t>(length));
  }
  return at;
}

void StickFifo::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}
