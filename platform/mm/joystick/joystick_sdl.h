#pragma once

#include <SDL.h>

namespace mm {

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

// Detaches the virtual joystick with that instance id, wherever SDL lists it now.
void DetachVirtualJoystick(SDL_JoystickID id);

}  // namespace mm
