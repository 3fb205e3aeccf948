#pragma once

#include <cstdint>

#include "devices/mm_system.h"

namespace mm {

// Joystick 1 on SDL2's joystick subsystem. (Placeholder until the SDL2 driver lands.)
class JoystickDriver {
 public:
  explicit JoystickDriver(MessagePoster& poster);
  ~JoystickDriver();
  JoystickDriver(const JoystickDriver&) = delete;
  JoystickDriver& operator=(const JoystickDriver&) = delete;

  MMRESULT GetDevCaps(std::uint16_t joyId, JOYCAPS& caps);
  MMRESULT SetCapture(HWND window, std::uint16_t joyId, std::uint16_t period, bool changed);
  MMRESULT SetThreshold(std::uint16_t joyId, std::uint16_t threshold);
  MMRESULT ReleaseCapture(std::uint16_t joyId);

 private:
  MessagePoster& poster_;
};

}  // namespace mm
