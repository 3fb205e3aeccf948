#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mm/joystick/joystick_identities.h"
#include "platform/mm/joystick/joystick_sample.h"
#include "platform/mm/joystick/joystick_sdl.h"
#include "platform/mm/joystick/joystick_thread.h"
#include "platform/mm/joystick/panel/joystick_choice.h"

namespace mm {

class JoystickDevice;

// One connected joystick or gamepad as the Joystick Panel lists it.
struct JoystickListing {
  int id = -1;  // SDL's instance id: the device's handle for Read while it stays connected
  JoystickIdentity identity;
  int axes = 0;
  int buttons = 0;
  int hats = 0;
  // The joystick it is, as the driver would capture with these settings: JOYSTICKID1 + 1 to
  // JOYSTICKID4 + 1, or 0 for none.
  int joystick = 0;
  bool operator==(const JoystickListing&) const = default;
};

// The connected devices and their live state, for the Joystick Panel: SDL on a thread of its
// own, as in the driver. Every device is opened to be read only, so a program capturing one at
// the same time goes on undisturbed.
//
// A virtual joystick (of VELVIX_VIRTUAL_JOYSTICK) is listed only when its path names a regular
// file: any number of readers follow a file, but each line in a FIFO reaches just one of them,
// and those lines are for the program that captures.
class JoystickDirectory {
 public:
  JoystickDirectory();
  ~JoystickDirectory();
  JoystickDirectory(const JoystickDirectory&) = delete;
  JoystickDirectory& operator=(const JoystickDirectory&) = delete;

  // The devices connected now, in SDL's order, each joystick marked as the driver chooses it with
  // chosen (the panel's choices) and the virtual joysticks.
  std::vector<JoystickListing> List(const JoystickChoices& chosen);
  // The listed device's state as of now, positions raw (SDL's value + 32768); nullopt once it
  // has been pulled out.
  std::optional<JoystickSample> Read(int id);
  // Those of several at once, in the order of ids.
  std::vector<std::optional<JoystickSample>> Read(const std::vector<int>& ids);
  // The paths of the virtual joysticks that name a FIFO, which are not listed for that, in
  // order. Looked at anew each time, as a path may come to name another file.
  static std::vector<std::string> UnlistedVirtualFifos();

 private:
  // On the thread.
  void Update();
  std::vector<JoystickListing> ListHere(const JoystickChoices& chosen);

  // The thread's own.
  SdlJoysticks sdl_;
  JoystickIdentities identities_;
  std::map<int, std::unique_ptr<JoystickDevice>> open_;  // by instance id
  JoystickThread thread_;                                // last: it stops before the devices go
};

}  // namespace mm
