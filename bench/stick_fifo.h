#pragma once

#include <chrono>
#include <filesystem>

#include "bench/stick_ramp.h"

// The virtual joystick's input as the benchmark feeds it to a program: a FIFO that the program
// reads (its VELVIX_VIRTUAL_JOYSTICK), held open by the benchmark for writing for as long as the
// object lives, so that the reader sees one writer throughout. Each position is one line
// "X Y 0", written whole with one write(2).
class StickFifo {
 public:
  // Makes the FIFO at path, which must not exist yet.
  explicit StickFifo(std::filesystem::path path);
  ~StickFifo();
  StickFifo(const StickFifo&) = delete;
  StickFifo& operator=(const StickFifo&) = delete;

  bool Ready() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }

  // Writes the position's line; returns the time just before the write.
  std::chrono::steady_clock::time_point Write(const StickPosition& position);
  // Closes the writing end: a reader that reads to the end sees it end.
  void Close();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};
