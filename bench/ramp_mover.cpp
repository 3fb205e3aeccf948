#include "bench/ramp_mover.h"

#include "bench/process_usage.h"
#include "bench/watched_poster.h"

namespace {

// A poll that has not come within this has been missed (the driver thread stalled); the mover
// steps again rather than wait for a move that a changed-only capture will post only when the
// stick moves.
constexpr std::chrono::milliseconds kPostWait{100};

}  // namespace

RampMover::RampMover(StickRamp& ramp, const WatchedPoster& poster)
    : ramp_(ramp), poster_(poster), thread_(&RampMover::Run, this) {}

RampMover::~RampMover() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RampMover::Resume() {
  {
    std::lock_guard lock(mutex_);
    moving_ = true;
  }
  changed_.notify_all();
}

void RampMover::Pause() {
  std::unique_lock lock(mutex_);
  moving_ = false;
  changed_.wait(lock, [this] { return !stepping_; });
}

std::chrono::nanoseconds RampMover::CpuTime() {
  return ThreadCpuTime(thread_);
}

void RampMover::Run() {
  while (WaitUntilMoving()) {
    const StickRamp::Step step = ramp_.Next();
    poster_.WaitForPosition(step.position.LParam(), kPostWait);
    {
      std::lock_guard lock(mutex_);
      stepping_ = false;
    }
    changed_.notify_all();
  }
}

// False once the mover is to stop; otherwise true with a step under way.
bool RampMover::WaitUntilMoving() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return moving_ || stopping_; });
  stepping_ = !stopping_;
  return !stopping_;
}
