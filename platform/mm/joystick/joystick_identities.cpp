#include "platform/mm/joystick/joystick_identities.h"

#include <algorithm>

#include "platform/mm/joystick/joystick_sdl.h"

namespace mm {
namespace {

std::string Text(const char* text) {
  return text != nullptr ? text : "";
}

// A serial as it can be written to joystick.ini and read back the same: without blanks around
// it, and none at all for one that holds a control character.
std::string Serial(const char* text) {
  std::string serial = Text(text);
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!serial.empty() && blank(serial.back())) {
    serial.pop_back();
  }
  serial.erase(serial.begin(), std::find_if_not(serial.begin(), serial.end(), blank));
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
  return std::any_of(serial.begin(), serial.end(), control) ? "" : serial;
}

std::string GuidText(SDL_JoystickGUID guid) {
  char text[33];
  SDL_JoystickGetGUIDString(guid, text, sizeof text);
  return text;
}

// Opens the device for as long as it takes to ask: SDL counts opens, so a device open elsewhere
// in the process stays open.
std::string SerialAt(int index) {
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (joystick == nullptr) {
    return "";
  }
  std::string serial = Serial(SDL_JoystickGetSerial(joystick));
  SDL_JoystickClose(joystick);
  return serial;
}

}  // namespace

std::vector<JoystickIdentity> JoystickIdentities::Connected() {
  std::vector<JoystickIdentity> connected;
  std::map<SDL_JoystickID, std::string> listed;
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    const auto known = serials_.find(id);
    const std::string serial = known != serials_.end() ? known->second : SerialAt(index);
    listed.emplace(id, serial);
    connected.push_back({.guid = GuidText(SDL_JoystickGetDeviceGUID(index)),
                         .name = Text(SDL_JoystickNameForIndex(index)),
                         .serial = serial,
                         .path = Text(SDL_JoystickPathForIndex(index))});
  }
  serials_.swap(listed);  // those pulled out are forgotten
  return connected;
}

JoystickIdentity IdentityOf(SDL_Joystick* joystick) {
  return {.guid = GuidText(SDL_JoystickGetGUID(joystick)),
          .name = Text(SDL_JoystickName(joystick)),
          .serial = Serial(SDL_JoystickGetSerial(joystick)),
          .path = Text(SDL_JoystickPath(joystick))};
}

int DeviceIndexOf(SDL_JoystickID id) {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count && id >= 0; ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      return index;
    }
  }
  return -1;
}

std::array<int, JOY_MAXJOYSTICKS> JoystickIndexesNow(const std::vector<JoystickIdentity>& connected,
                                                     const JoystickChoices& chosen,
                                                     const SdlJoysticks& sdl) {
  std::vector<int> virtualIndexes;
  for (const SDL_JoystickID id : sdl.VirtualIds()) {
    virtualIndexes.push_back(DeviceIndexOf(id));
  }
  return JoystickIndexes(connected, chosen, virtualIndexes);
}

}  // namespace mm
