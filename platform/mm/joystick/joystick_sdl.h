#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace mm {

class VirtualJoystick;

// SDL's joystick subsystem for as long as the object lives: SDL reads the devices and tracks
// hot-plug, nothing else of SDL is started (no video, no window). SDL counts starts and stops,
// so another user of SDL in the process (a test attaching its own virtual devices) keeps its own.
class SdlJoystickSubsystem {
 public:
  SdlJoystickSubsystem();
  ~SdlJoystickSubsystem();
  SdlJoystickSubsystem(const SdlJoystickSubsystem&) = delete;
  SdlJoystickSubsystem& operator=(const SdlJoystickSubsystem&) = delete;

  // False when SDL could not start it: then no joystick is ever connected.
  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

// SDL's own joystick lock, held around every group of SDL calls that must not be cut in two by
// another thread of the process (an update and the reading of the state it produced, an attach
// and the first values of the device). It is recursive, so SDL's calls take it again inside.
class SdlJoystickLock {
 public:
  SdlJoystickLock() { SDL_LockJoysticks(); }
  ~SdlJoystickLock() { SDL_UnlockJoysticks(); }
  SdlJoystickLock(const SdlJoystickLock&) = delete;
  SdlJoystickLock& operator=(const SdlJoystickLock&) = delete;
};

// SDL's joystick subsystem with the virtual joysticks in it, as the driver and the Joystick
// Panel's directory each keep them on their JoystickThread: started by the first Start and
// stopped by Stop (or the end of the object), both on that thread. Each virtual joystick reads its
// path from the object's start, so that a FIFO has its reader at once; they join SDL when SDL
// starts, in their order.
class SdlJoysticks {
 public:
  explicit SdlJoysticks(std::vector<std::unique_ptr<VirtualJoystick>> virtualJoysticks);
  ~SdlJoysticks();
  SdlJoysticks(const SdlJoysticks&) = delete;
  SdlJoysticks& operator=(const SdlJoysticks&) = delete;

  // Starts the subsystem the first time; whether it runs. When it could not start, no joystick
  // is ever connected.
  bool Start();
  void Stop();
  // The virtual joysticks' SDL instance ids, in their order; none before Start.
  std::vector<SDL_JoystickID> VirtualIds() const;
  // Readable when the virtual joystick with that instance id has a line not yet handed to SDL;
  // -1 when no virtual joystick has the id.
  int VirtualInputFd(SDL_JoystickID id) const;
  // Hands SDL the virtual joysticks' newest states and lets SDL update every device, noticing
  // those plugged in and pulled out. With the SDL joystick lock held (SdlJoystickLock).
  void Update();

 private:
  std::vector<std::unique_ptr<VirtualJoystick>> virtual_;
  std::unique_ptr<SdlJoystickSubsystem> sdl_;
  bool tried_ = false;
};

}  // namespace mm
