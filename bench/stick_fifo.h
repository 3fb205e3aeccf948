#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/stick_ramp.h"

// The virtual joystick's input as the benchmark feeds it to a program: a FIFO that the program
// reads (its VELVIX_VIRTUAL_JOYSTICK), held open by the benchmark for writing for as long as the
// object lives, so that the reader sees one writer throughout. Each position is one line
// "X Y 0", written whole with one write(2). With mirrors, the same line goes to as many FIFOs
// more beside it (PATH-2, PATH-3, ...), each another virtual joystick of the program, right after
// the first: joysticks 2 to 4 moving with joystick 1.
class StickFifo {
 public:
  // Makes the FIFO at path, which must not exist yet.
  explicit StickFifo(std::filesystem::path path, std::size_t mirrors = 0);
  ~StickFifo();
  StickFifo(const StickFifo&) = delete;
  StickFifo& operator=(const StickFifo&) = delete;

  bool Ready() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }
  // The first path, then the mirrors', separated by ':', as VELVIX_VIRTUAL_JOYSTICK takes them.
  std::string Paths() const;

  // Writes the position's line; returns the time just before the write.
  std::chrono::steady_clock::time_point Write(const StickPosition& position);
  // Closes the writing end: a reader that reads to the end sees it end.
  void Close();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::vector<std::filesystem::path> mirrorPaths_;
  std::vector<int> mirrorFds_;
};
