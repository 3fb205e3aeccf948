#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/mm/joystick/joystick_sdl.h"
#include "platform/mm/joystick/virtual/virtual_joystick.h"

// An SDL virtual joystick that a test plugs in and pulls out while the driver runs. SDL's
// joystick lock is held around each change, so the driver thread sees a device either not yet
// there or there with all of its values.
class SdlTestPad {
 public:
  SdlTestPad() = default;
  ~SdlTestPad() { Unplug(); }
  SdlTestPad(const SdlTestPad&) = delete;
  SdlTestPad& operator=(const SdlTestPad&) = delete;

  // Raw SDL axis values (-32768 to 32767); buttons bit 0 is the first of four.
  bool Plug(const char* name, Sint16 x, Sint16 y, std::uint8_t buttons);
  // Sets the plugged-in device's axes and buttons.
  void Move(Sint16 x, Sint16 y, std::uint8_t buttons);
  void Unplug();
  // How many devices SDL sees, this one included.
  static int ConnectedCount();

 private:
  mm::SdlJoystickSubsystem sdl_;  // the test's own start of SDL, beside the driver's
  SDL_Joystick* joystick_ = nullptr;
};
