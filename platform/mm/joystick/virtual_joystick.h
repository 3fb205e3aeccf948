#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/mm/joystick/virtual_joystick_line.h"
#include "platform/mm/joystick/virtual_joystick_reader.h"

namespace mm {

// The SDL virtual joystick "Velvix virtual joystick" (six axes, sixteen buttons and a hat, as a
// gamepad has), driven by the
// lines read from a file or FIFO: Velvix without hardware, for trying it out and for scripts.
// To SDL, and so to the driver, it is a connected device like any other. The reader's thread
// only leaves the newest state here; the driver thread hands it to SDL before each update, as a
// real device's state is sampled by the poll.
//
// Created, used and destroyed on the driver thread with the SDL joystick lock held.
class VirtualJoystick {
 public:
  // Null when SDL refuses the device or the reader cannot start.
  static std::unique_ptr<VirtualJoystick> Attach(const std::string& path);

  VirtualJoystick(SDL_Joystick* joystick, SDL_JoystickID id) : joystick_(joystick), id_(id) {}
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  SDL_JoystickID Id() const { return id_; }
  // Sets the device's axes, buttons and hat to the newest line read, if one came since last time.
  void ApplyNewest();

 private:
  void StartReading(const std::string& path);
  void Keep(const VirtualJoystickState& state);

  SDL_Joystick* const joystick_;
  const SDL_JoystickID id_;
  std::mutex mutex_;
  std::optional<VirtualJoystickState> newest_;
  std::unique_ptr<VirtualJoystickReader> reader_;  // last, so it stops first
};

}  // namespace mm
