#pragma once

#include <optional>
#include <vector>

#if defined(__linux__)
#include <poll.h>
#endif

#include "platform/mm/joystick/joystick_schedule.h"

namespace mm {

// What the joystick thread sleeps on, in one poll(2): the wake-up of a task handed in from
// another thread, the input of each watched device descriptor, and a deadline. A device's
// descriptor is readable when the device has new input (a second, read-only open of its node, or
// the virtual joystick's own signal); the wait drains it, so that the same input wakes nobody
// twice, and SDL's state, read after the wait, holds what came. A descriptor that hangs up or
// fails (the device pulled out) wakes the wait too and is watched no more.
//
// Linux has the eventfd and poll(2); elsewhere nothing wakes the wait but the deadline, and the
// driver samples its devices every tick.
class JoystickWait {
 public:
  JoystickWait();
  ~JoystickWait();
  JoystickWait(const JoystickWait&) = delete;
  JoystickWait& operator=(const JoystickWait&) = delete;

  // From any thread: the next Wait returns at once (or the one under way returns).
  void Wake();

  // The rest on the waiting thread. The descriptors to watch for input (the caller's own: the
  // wait never closes them); those below 0 are left out.
  void Watch(std::vector<int> descriptors);
  // Whether a descriptor is watched now: one that hung up is not.
  bool Watching() const;

  struct Woken {
    bool task = false;    // Wake was called
    bool input = false;   // a watched descriptor had input, or hung up
    bool hungUp = false;  // one hung up or failed
    bool operator==(const Woken&) const = default;
  };
  // Sleeps until one of the three, or until deadline (nullopt: no deadline), and drains what
  // woke it.
  Woken Wait(std::optional<JoystickClock::time_point> deadline);
  // The watched descriptors that woke the last Wait, with input or hanging up, in the order
  // watched; valid until the next Wait.
  const std::vector<int>& Ready() const { return ready_; }

 private:
  int wake_ = -1;
  std::vector<int> watched_;
  std::vector<int> ready_;
  // Wait's own, kept from one wait to the next so that no wait allocates.
  std::vector<int> stillWatched_;
#if defined(__linux__)
  std::vector<struct pollfd> polled_;
#endif
};

}  // namespace mm
