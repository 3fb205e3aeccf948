#include "platform/mm/joystick/joystick_thread.h"

#include <system_error>

#include "platform/mm/joystick/joystick_sdl.h"
#include "platform/mm/joystick/virtual_joystick.h"

namespace mm {

JoystickThread::JoystickThread(std::function<std::string()> virtualJoystickPath, Polling polling)
    : virtualJoystickPath_(std::move(virtualJoystickPath)), polling_(std::move(polling)) {}

JoystickThread::~JoystickThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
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
    virtualPath_ = virtualJoystickPath_ ? virtualJoystickPath_() : "";
    thread_ = std::thread(&JoystickThread::Main, this);
  } catch (const std::exception&) {
    return false;  // then, as without SDL, no joystick is connected
  }
  return true;
}

void JoystickThread::Main() {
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
    if (sdl_->Started() && !virtualPath_.empty()) {
      SdlJoystickLock lock;
      virtual_ = VirtualJoystick::Attach(virtualPath_);
    }
  } catch (...) {  // out of memory: without the virtual joystick, or without SDL at all
  }
}

void JoystickThread::StopSdl() {
  if (SdlStarted()) {
    SdlJoystickLock lock;
    virtual_.reset();
  }
  sdl_.reset();
}

// Runs the tasks as they come and, between them, polls when the owner's polling is due.
void JoystickThread::Serve() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const auto due = polling_.due ? polling_.due() : std::nullopt;
    if (!tasks_.empty()) {
      std::packaged_task<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    } else if (due && JoystickClock::now() >= *due) {
      lock.unlock();
      polling_.poll();
      lock.lock();
    } else if (due) {
      wake_.wait_until(lock, *due);
    } else {
      wake_.wait(lock);
    }
  }
}

}  // namespace mm
