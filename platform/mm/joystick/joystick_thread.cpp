#include "platform/mm/joystick/joystick_thread.h"

#include <SDL.h>

#include <system_error>

#include "platform/thread_name.h"

namespace mm {

JoystickThread::~JoystickThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    called_ = true;
  }
  wait_.Wake();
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
    wait_.Wake();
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

void JoystickThread::Watch(std::vector<int> descriptors, Input onInput) {
  wait_.Watch(std::move(descriptors));
  onInput_ = std::move(onInput);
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

// Runs the tasks as they come and, between them, the tick when it is due and the input when it
// comes; otherwise sleeps.
void JoystickThread::Main() {
  NameThisThread("velvix-joystick");
  while (RunTasks()) {
    if (due_ && JoystickClock::now() >= *due_) {
      due_.reset();
      // Moved out first: the tick may schedule the next one.
      const Tick tick = std::move(tick_);
      tick(JoystickClock::now());
      continue;
    }
    const JoystickWait::Woken woken = wait_.Wait(due_);
    if (woken.input && onInput_) {
      const Input onInput = onInput_;  // it may watch anew while it runs
      onInput(JoystickClock::now(), wait_.Ready());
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

}  // namespace mm
