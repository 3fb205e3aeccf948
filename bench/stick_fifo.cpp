/*
 * Makes one named pipe and its mirrors, writes each position's line to the first and then to the
 * mirrors, and closes and unlinks them at destruction. The two mirror vectors grow in step, and a
 * descriptor of -1 marks a pipe that Write and Close pass over.
 */
#include "bench/stick_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace {

// Read and write, so that the open neither waits for a reader nor fails without one; the
// benchmark never reads from it. -1 when it cannot be made.
int MakeFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) {
    return -1;
  }
  return ::open(path.c_str(), O_RDWR | O_CLOEXEC);
}

}  // namespace

StickFifo::StickFifo(std::filesystem::path path, std::size_t mirrors) : path_(std::move(path)) {
  fd_ = MakeFifo(path_);
  // A failed first FIFO stops the loop before any mirror is tried. Suffixes start at 2, so three
  // mirrors end in -2, -3 and -4.
  for (std::size_t mirror = 0; fd_ >= 0 && mirror < mirrors; ++mirror) {
    mirrorPaths_.push_back(path_.string() + "-" + std::to_string(mirror + 2));
    mirrorFds_.push_back(MakeFifo(mirrorPaths_.back()));
  }
}

StickFifo::~StickFifo() {
  Close();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  for (const std::filesystem::path& mirror : mirrorPaths_) {
    std::filesystem::remove(mirror, ignored);
  }
}

std::string StickFifo::Paths() const {
  std::string paths = path_.string();
  for (const std::filesystem::path& mirror : mirrorPaths_) {
    paths.append(":").append(mirror.string());
  }
  return paths;
}

std::chrono::steady_clock::time_point StickFifo::Write(const StickPosition& position) {
  char line[32];
  // The longest line, "65535 65535 0" and its newline, is 14 characters, so the buffer never cuts
  // it short.
  const int length = std::snprintf(line, sizeof line, "%u %u 0\n", position.x, position.y);
  const auto at = std::chrono::steady_clock::now();
  if (fd_ >= 0) {
    [[maybe_unused]] const auto written = ::write(fd_, line, static_cast<std::size_t>(length));
  }
  for (const int mirror : mirrorFds_) {
    if (mirror >= 0) {
      [[maybe_unused]] const auto written = ::write(mirror, line, static_cast<std::size_t>(length));
    }
  }
  return at;
}

void StickFifo::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    // With -1 stored, the destructor's Close after an explicit one does nothing, where closing the
    // old number again could hit a descriptor reused since.
    fd_ = -1;
  }
  for (int& mirror : mirrorFds_) {
    if (mirror >= 0) {
      ::close(mirror);
      mirror = -1;
    }
  }
}
