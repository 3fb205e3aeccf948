#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/mm/joystick/joystick_schedule.h"

namespace mm {

// The one thread on which a user of SDL's joystick subsystem makes all of its SDL calls, as an
// executor: it runs the tasks that other threads hand it, one at a time, and the one tick its
// owner has scheduled, when it is due. Keeping SDL on one thread is what SDL promises to work
// everywhere (some systems deliver hot-plug only to the thread that started the subsystem), and
// it lets any thread ask while a capture samples.
//
// Ticks may come every millisecond, so the thread's round between two of them is kept to the
// least: with no task waiting it takes no lock, and a wait of a couple of milliseconds or less
// is a plain sleep, which tasks do not cut short (a task handed in meanwhile runs when it ends).
//
// The thread starts with the first task and ends with the object; whoever owns SDL objects made
// on it closes them in a last task before that.
class JoystickThread {
 public:
  using Tick = std::function<void(JoystickClock::time_point now)>;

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

 private:
  bool Start();
  void Main();
  bool RunTasks();
  void WaitForTask(std::optional<JoystickClock::time_point> until);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> tasks_;
  bool stopping_ = false;
  // Set with the mutex held whenever a task or the stop waits, so that the thread need not
  // take the mutex to find out that nothing does.
  std::atomic<bool> called_{false};
  // The thread's own.
  std::optional<JoystickClock::time_point> due_;
  Tick tick_;
  std::thread thread_;  // last: it starts once everything above is set up
};

}  // namespace mm
