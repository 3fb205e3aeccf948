#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "bench/stick_ramp.h"

class WatchedPoster;

// Moves the stick along its ramp at the driver's full rate, on a thread of its own: one step,
// then the next as soon as a poll has posted the move to it. So every poll posts a move, and
// each step reaches the window once, whatever the polling period.
class RampMover {
 public:
  RampMover(StickRamp& ramp, const WatchedPoster& poster);
  ~RampMover();
  RampMover(const RampMover&) = delete;
  RampMover& operator=(const RampMover&) = delete;

  void Resume();
  // Returns once no step is under way; the stick stays at the last step, which may not have
  // been posted yet.
  void Pause();
  // The CPU time the mover's own thread has taken so far.
  std::chrono::nanoseconds CpuTime();

 private:
  void Run();
  bool WaitUntilMoving();

  StickRamp& ramp_;
  const WatchedPoster& poster_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool moving_ = false;
  bool stepping_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above is set up
};
