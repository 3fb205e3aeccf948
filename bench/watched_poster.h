#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/mm/joystick_system.h"

// A move the joystick driver posted to the window: its position (the message's lParam) and the
// poll that posted it, numbered from 1.
struct PostedMove {
  std::uint64_t number = 0;
  std::uint32_t position = 0;
  std::chrono::steady_clock::time_point at;
};

// The program's poster, handing the driver's events to the window system's queues, watched on
// the way: the time of each poll that posted a move, and how many did.
class WatchedPoster final {
 public:
  // The poster to hand the joystick driver: it watches, then posts to the window's queue.
  MessagePoster Poster();

  // The newest move posted; number 0 before the first.
  PostedMove Last() const;
  // Waits until a move numbered above number has been posted; false on timeout.
  bool WaitForMoveAfter(std::uint64_t number, std::chrono::milliseconds timeout) const;
  // Waits until the newest move posted is at position; false on timeout.
  bool WaitForPosition(std::uint32_t position, std::chrono::milliseconds timeout) const;

 private:
  void Watch(std::uint16_t message, std::uint32_t lParam);

  mutable std::mutex mutex_;
  mutable std::condition_variable posted_;
  PostedMove last_;
};
