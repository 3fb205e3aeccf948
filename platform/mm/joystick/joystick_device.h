#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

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
  // The device at SDL's device index with its calibration in settings; null when SDL cannot
  // open it (or index is -1).
  static std::unique_ptr<JoystickDevice> OpenCalibrated(int index,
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

}  // namespace mm
