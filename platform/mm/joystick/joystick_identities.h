#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/mm/joystick/panel/joystick_choice.h"
#include "platform/mm/joystick_system.h"

namespace mm {

class SdlJoysticks;

// What SDL knows of each device it lists, as a user of SDL's joystick subsystem asks it again
// and again on its JoystickThread, with the SDL joystick lock held. SDL tells a device's serial
// number only of an open device, so each device is opened for it once, the first time it is
// listed, and its serial kept while it stays connected.
class JoystickIdentities {
 public:
  // The identity of each device SDL lists now, in SDL's order (device indexes).
  std::vector<JoystickIdentity> Connected();

 private:
  std::map<SDL_JoystickID, std::string> serials_;  // by instance id
};

// The identity of an open device.
JoystickIdentity IdentityOf(SDL_Joystick* joystick);

// SDL's device index of the device with that instance id; -1 when it is not connected.
int DeviceIndexOf(SDL_JoystickID id);

// The device index of each joystick now (JoystickIndexes, with sdl's virtual joysticks), of the
// devices listed in connected.
std::array<int, JOY_MAXJOYSTICKS> JoystickIndexesNow(const std::vector<JoystickIdentity>& connected,
                                                     const JoystickChoices& chosen,
                                                     const SdlJoysticks& sdl);

}  // namespace mm
