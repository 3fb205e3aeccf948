#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/mm/joystick/joystick_schedule.h"

namespace mm {

class SdlJoystickSubsystem;
class VirtualJoystick;

// The one thread on which a user of SDL's joystick subsystem makes all of its SDL calls: it
// starts the subsystem (and attaches the virtual joystick) with the first task, runs the tasks
// that the other threads hand it, one at a time, and between them polls when its owner's polling
// is due. Keeping SDL on one thread is what SDL promises to work everywhere (some systems deliver
// hot-plug only to the thread that started the subsystem), and it lets any thread ask while a
// capture polls.
//
// Polls may come every millisecond, so the thread's round between two of them is kept to the
// least: with no task waiting it takes no lock, and a wait of a couple of milliseconds or less
// is a plain sleep, which tasks do not cut short (a task handed in meanwhile runs when it ends).
//
// Whoever owns SDL objects made on the thread lets a last task close them before the thread
// ends with this object; the polling hooks are called on the thread only.
class JoystickThread {
 public:
  struct Polling {
    // When the next poll is due; nullopt while nothing is to be polled.
    std::function<std::optional<JoystickClock::time_point>()> due;
    // Called with the time it was found due at.
    std::function<void(JoystickClock::time_point now)> poll;
  };

  // With a virtualJoystickPath (empty for none), the virtual joystick starts reading it at
  // once; it joins SDL when the thread starts SDL.
  explicit JoystickThread(const std::string& virtualJoystickPath, Polling polling = {});
  ~JoystickThread();
  JoystickThread(const JoystickThread&) = delete;
  JoystickThread& operator=(const JoystickThread&) = delete;

  // Runs task on the thread, starting it first if need be, and waits until it has run. False
  // when the task could not be run (no thread, or no memory). Not from the thread itself.
  bool Run(std::function<void()> task);
  // Whether the thread runs, so that an owner need not start it only to find nothing to do.
  bool Started();

  // For the tasks and the polls, on the thread. The subsystem may have failed to start: then
  // no joystick is ever connected.
  bool SdlStarted() const;
  // The virtual joystick's SDL instance id; -1 when there is none.
  int VirtualId() const;
  // Hands SDL the virtual joystick's newest state and lets SDL update every device, noticing
  // those plugged in and pulled out. With the SDL joystick lock held (SdlJoystickLock).
  void UpdateSdl();

 private:
  bool Start();
  void Main();
  void StartSdl();
  void StopSdl();
  void Serve();
  bool RunTasks();
  void WaitForTask(std::optional<JoystickClock::time_point> until);

  const Polling polling_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> tasks_;
  bool stopping_ = false;
  // Set with the mutex held whenever a task or the stop waits, so that the thread need not
  // take the mutex to find out that nothing does.
  std::atomic<bool> called_{false};
  // The thread's own, but for the virtual joystick's reading, which starts here.
  std::unique_ptr<VirtualJoystick> virtual_;
  std::unique_ptr<SdlJoystickSubsystem> sdl_;
  std::thread thread_;  // last: it starts once everything above is set up
};

}  // namespace mm
