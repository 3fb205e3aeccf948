#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/mm/joystick/virtual/virtual_joystick_line.h"
#include "platform/mm/joystick/virtual/virtual_joystick_reader.h"

namespace mm {

// An SDL virtual joystick, "Velvix virtual joystick" (or "... 2" and on, VirtualJoystickName),
// with six axes, sixteen buttons and a hat, as a gamepad has, driven by the lines read from a file
// or FIFO: Velvix without hardware, for trying it out and for scripts. To SDL, and so to the
// driver, it is a connected device like any other.
//
// Reading starts with the object, before SDL is started, so that a FIFO has its reader for as
// long as the program runs and a writer never waits. The reader's thread only leaves the newest
// state here and makes InputFd readable, as a real device's node is when it has input; the thread
// that owns SDL, woken by it, hands that state to SDL before its update, so that SDL's state is
// the one way from the lines to the driver. Attach, Detach and ApplyNewest run on that thread with
// the SDL joystick lock held; the device is detached before the object goes.
class VirtualJoystick {
 public:
  // Null when the reader cannot start.
  static std::unique_ptr<VirtualJoystick> Start(const std::string& path, std::string name);

  explicit VirtualJoystick(std::string name);
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  // Adds the device to SDL, with the newest state read so far; false when SDL refuses it.
  bool Attach();
  void Detach();
  // The device's SDL instance id; -1 while it is not attached.
  SDL_JoystickID Id() const { return id_; }
  // Readable once a line has come that is not yet handed to SDL (an eventfd, which the reader of
  // it drains); -1 where the system has none.
  int InputFd() const { return input_; }
  // Sets the device's axes, buttons and hat to the newest line read, if one came since last
  // time. Without a new line it takes no lock.
  void ApplyNewest();

 private:
  void Keep(const VirtualJoystickState& state);

  const std::string name_;
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
  std::mutex mutex_;
  std::optional<VirtualJoystickState> newest_;
  std::atomic<bool> fresh_{false};  // newest_ holds a state not yet handed to SDL
  int input_ = -1;
  std::unique_ptr<VirtualJoystickReader> reader_;  // last, so it stops first
};

// The virtual joysticks VELVIX_VIRTUAL_JOYSTICK asks for (SplitVirtualJoystickPaths), each
// reading its path from now on, in order; the paths left out are said on standard error. With
// regularFilesOnly, those of a path that names no regular file are not started, and the others
// keep the names of their places.
std::vector<std::unique_ptr<VirtualJoystick>> StartVirtualJoysticks(bool regularFilesOnly);

// Detaches the SDL virtual joystick with that instance id, wherever SDL lists it now.
void DetachVirtualJoystick(SDL_JoystickID id);

}  // namespace mm
