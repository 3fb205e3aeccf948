#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/mm/joystick/joystick_schedule.h"
#include "platform/mm/joystick/joystick_wait.h"

namespace mm {

// The one thread on which a user of SDL's joystick subsystem makes all of its SDL calls, as an
// executor: it runs the tasks that other threads hand it, one at a time, and between them what
// its owner has set it to wait for: the input of the watched device descriptors and the one tick
// scheduled. Keeping SDL on one thread is what SDL promises to work everywhere (some systems
// deliver hot-plug only to the thread that started the subsystem), and it lets any thread ask
// while a capture samples. While nothing is due the thread sleeps in one poll(2) (JoystickWait);
// a task handed in wakes it.
//
// The thread starts with the first task and ends with the object; whoever owns SDL objects made
// on it closes them in a last task before that.
class JoystickThread {
 public:
  using Tick = std::function<void(JoystickClock::time_point now)>;
  // ready: the descriptors with input, or that hung up (JoystickWait::Ready).
  using Input = std::function<void(JoystickClock::time_point now, const std::vector<int>& ready)>;

  JoystickThread() = default;
  ~JoystickThread();
  JoystickThread(const JoystickThread&) = delete;
  JoystickThread& operator=(const JoystickThread&) = delete;

  // Runs task on the thread, starting it first if need be, and waits until it has run. False
  // when the task could not be run (no thread, or no memory). Not from the thread itself.
  bool Run(std::function<void()> task);
  // Whether the thread runs, so that an owner need not start it only to find nothing to do.
  bool Started();

  // On the thread: calls tick once, between tasks, when due has come, with the time it found it
  // due at; a later call takes its place. Cancel drops it.
  void Schedule(JoystickClock::time_point due, Tick tick);
  void Cancel();
  // On the thread: calls onInput, between tasks, whenever one of the descriptors has input or
  // hangs up (see JoystickWait), with the time it woke and those that woke it; a descriptor that
  // hung up is watched no more. An empty list watches nothing.
  void Watch(std::vector<int> descriptors, Input onInput);

 private:
  bool Start();
  void Main();
  bool RunTasks();

  std::mutex mutex_;
  std::deque<std::packaged_task<void()>> tasks_;
  bool stopping_ = false;
  // Set with the mutex held whenever a task or the stop waits, so that the thread need not
  // take the mutex to find out that nothing does.
  std::atomic<bool> called_{false};
  JoystickWait wait_;
  // The thread's own.
  std::optional<JoystickClock::time_point> due_;
  Tick tick_;
  Input onInput_;
  std::thread thread_;  // last: it starts once everything above is set up
};

}  // namespace mm
