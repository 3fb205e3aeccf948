#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/mm/joystick/joystick_sample.h"
#include "platform/mm/joystick/panel/joystick_calibration.h"
#include "platform/mm/joystick/panel/joystick_choice.h"
#include "platform/mm/joystick_system.h"

namespace mm {

class JoystickSettings;

// One joystick or gamepad, opened through SDL to be read (SDL neither grabs it nor sends it
// anything), with the calibration it had when it was opened. Everything here runs on a
// JoystickThread with the SDL joystick lock held (SdlJoystickLock).
class JoystickDevice {
 public:
  // The device that is joystick 1 now (Joystick1Index with the settings' choice and the virtual
  // joystick, an SDL instance id or -1), opened with its calibration; null when none is
  // connected.
  static std::unique_ptr<JoystickDevice> OpenJoystick1(const JoystickSettings& settings,
                                                       SDL_JoystickID virtualId);
  // That one device, found again by its identity, with its calibration; null when it is not
  // connected.
  static std::unique_ptr<JoystickDevice> OpenDevice(const JoystickIdentity& device,
                                                    const JoystickSettings& settings);
  // The device at SDL's device index, uncalibrated; null when SDL cannot open it.
  static std::unique_ptr<JoystickDevice> Open(int index);

  JoystickDevice(SDL_Joystick* joystick, std::optional<JoystickCalibration> calibration)
      : joystick_(joystick), calibration_(std::move(calibration)) {}
  ~JoystickDevice();
  JoystickDevice(const JoystickDevice&) = delete;
  JoystickDevice& operator=(const JoystickDevice&) = delete;

  // False once the device has been unplugged; it never comes back as the same object.
  bool Attached() const;
  SDL_JoystickID Id() const;
  // A descriptor that becomes readable when the device has new input: a second open of its node
  // (SDL_JoystickPath: an evdev or hidraw node, of which every open gets its own copy of each
  // event or report), read only, never grabbed, made on the first call and closed with the
  // object. -1 when there is none: a virtual device, a node this user may not open, another
  // system.
  int InputFd();
  JoystickIdentity Identity() const;
  // The device's part of the capabilities: ids, name, ranges, and the axes, buttons and hat
  // the driver reports of it (at most JOY_MAXAXES, JOY_MAXBUTTONS and one).
  JOYCAPS Caps() const;
  // What the device has, reported or not.
  int Axes() const;
  int Buttons() const;
  int Hats() const;
  // The state as of SDL's last update, as the driver reports it: calibrated when it was.
  JoystickSample Sample() const;

 private:
  JoystickSample RawSample() const;

  SDL_Joystick* joystick_;
  const std::optional<JoystickCalibration> calibration_;
  std::optional<int> input_;  // InputFd's, once it has looked
};

// The identity of each device SDL lists now, in SDL's order (device indexes).
std::vector<JoystickIdentity> ConnectedJoysticks();
// The instance id of the device that is joystick 1 now (Joystick1Index); -1 when none is
// connected.
SDL_JoystickID Joystick1Id(const std::optional<JoystickIdentity>& chosen, SDL_JoystickID virtualId);
// SDL's device index of the device with that instance id; -1 when it is not connected.
int DeviceIndexOf(SDL_JoystickID id);

}  // namespace mm
