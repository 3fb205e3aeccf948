#include "platform/mm/joystick/joystick_thread.h"

#include <system_error>

#if defined(__linux__)
#include <time.h>
#endif

#include "platform/mm/joystick/joystick_sdl.h"
#include "platform/mm/joystick/thread_name.h"
#include "platform/mm/joystick/virtual_joystick.h"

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

JoystickThread::JoystickThread(const std::string& virtualJoystickPath, Polling polling)
    : polling_(std::move(polling)),
      virtual_(virtualJoystickPath.empty() ? nullptr
                                           : VirtualJoystick::Start(virtualJoystickPath)) {}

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

bool JoystickThread::SdlStarted() const {
  return sdl_ && sdl_->Started();
}

int JoystickThread::VirtualId() const {
  return virtual_ ? virtual_->Id() : -1;
}

void JoystickThread::UpdateSdl() {
  if (virtual_) {
    virtual_->ApplyNewest();
  }
  SDL_JoystickUpdate();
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

void JoystickThread::Main() {
  NameThisThread("velvix-joystick");
  StartSdl();
  Serve();
  StopSdl();
  // What SDL keeps for each thread (its error text) is freed at the end of SDL's own threads
  // only; this one is not SDL's.
  SDL_TLSCleanup();
}

void JoystickThread::StartSdl() {
  try {
    sdl_ = std::make_unique<SdlJoystickSubsystem>();
  } catch (...) {  // out of memory: without SDL at all
    return;
  }
  if (sdl_->Started() && virtual_) {
    SdlJoystickLock lock;
    if (!virtual_->Attach()) {
      virtual_.reset();
    }
  }
}

void JoystickThread::StopSdl() {
  if (SdlStarted() && virtual_) {
    SdlJoystickLock lock;
    virtual_->Detach();
  }
  sdl_.reset();
}

// Runs the tasks as they come and, between them, polls when the owner's polling is due.
void JoystickThread::Serve() {
  while (RunTasks()) {
    const auto due = polling_.due ? polling_.due() : std::nullopt;
    const auto now = JoystickClock::now();
    if (!due) {
      WaitForTask(std::nullopt);
    } else if (now >= *due) {
      polling_.poll(now);
    } else if (*due - now <= kPlainSleep) {
      SleepUntil(*due);
    } else {
      WaitForTask(*due);
    }
  }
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
