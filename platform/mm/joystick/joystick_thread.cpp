#include "platform/mm/joystick/joystick_thread.h"

#include <SDL.h>

#include <system_error>

#if defined(__linux__)
#include <time.h>
#endif

#include "platform/thread_name.h"

namespace mm {
namespace {

// Waits up to this long are plain sleeps: cheaper than a wait that a task can cut short.
constexpr auto kPlainSleep = std::chrono::milliseconds(2);

// One system call, to a deadline on the steady clock's own clock, where the system has it.
void SleepUntil(JoystickClock::time_point deadline) {
#if defined(__linux__)
  static_assert(JoystickClock::is_steady);  // std::chrono::steady_clock is CLOCK_MONOTONIC here
  const auto since = deadline.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  const timespec until{.tv_sec = static_cast<time_t>(seconds.count()),
                       .tv_nsec = static_cast<long>((since - seconds).count())};
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
#else
  std::this_thread::sleep_until(deadline);
#endif
}

}  // namespace

JoystickThread::~JoystickThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    called_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) {
    thread_.join();
  }
}

bool JoystickThread::Run(std::function<void()> task) {
  if (!Start()) {
    return false;
  }
  try {
    std::packaged_task<void()> packaged(std::move(task));
    const std::future<void> done = packaged.get_future();
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(packaged));
      called_ = true;
    }
    wake_.notify_one();
    done.wait();
  } catch (...) {  // out of memory: as if no joystick were there
    return false;
  }
  return true;
}

bool JoystickThread::Started() {
  std::lock_guard lock(mutex_);
  return thread_.joinable();
}

void JoystickThread::Schedule(JoystickClock::time_point due, Tick tick) {
  due_ = due;
  tick_ = std::move(tick);
}

void JoystickThread::Cancel() {
  due_.reset();
  tick_ = nullptr;
}

bool JoystickThread::Start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) {
    return true;
  }
  try {
    thread_ = std::thread(&JoystickThread::Main, this);
  } catch (const std::exception&) {
    return false;  // then, as without SDL, no joystick is connected
  }
  return true;
}

// Runs the tasks as they come and, between them, the tick when it is due.
void JoystickThread::Main() {
  NameThisThread("velvix-joystick");
  while (RunTasks()) {
    const auto now = JoystickClock::now();
    if (!due_) {
      WaitForTask(std::nullopt);
    } else if (now >= *due_) {
      due_.reset();
      // Moved out first: the tick may schedule the next one.
      const Tick tick = std::move(tick_);
      tick(now);
    } else if (*due_ - now <= kPlainSleep) {
      SleepUntil(*due_);
    } else {
      WaitForTask(*due_);
    }
  }
  // What SDL keeps for each thread (its error text) is freed at the end of SDL's own threads
  // only; this one is not SDL's.
  SDL_TLSCleanup();
}

// Runs the tasks waiting, if any; false once the thread is to stop.
bool JoystickThread::RunTasks() {
  if (!called_.load(std::memory_order_acquire)) {
    return true;
  }
  std::unique_lock lock(mutex_);
  while (!tasks_.empty() && !stopping_) {
    std::packaged_task<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
  called_ = stopping_;
  return !stopping_;
}

void JoystickThread::WaitForTask(std::optional<JoystickClock::time_point> until) {
  std::unique_lock lock(mutex_);
  const auto called = [this] { return called_.load(std::memory_order_relaxed); };
  if (until) {
    wake_.wait_until(lock, *until, called);
  } else {
    wake_.wait(lock, called);
  }
}

}  // namespace mm
