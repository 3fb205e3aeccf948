#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/mm/joystick/joystick_device.h"
#include "platform/mm/joystick/joystick_polling.h"
#include "platform/mm/joystick/joystick_schedule.h"
#include "platform/mm/joystick/panel/joystick_settings.h"
#include "platform/mm/joystick_system.h"

namespace mm {

// One joystick's capture by a window, as the driver keeps it on its thread: the device it plays
// from, which it stays with through unplugs and replugs; that device while it is connected, with
// the descriptor that tells of its input; the Joystick Panel's settings as the capture read them;
// and its polling (JoystickPolling), its own schedule. A capture may begin before any device is
// its joystick: it starts, as a capture starts, once the driver gives it one.
//
// The device is opened and closed with the SDL joystick lock held.
class CapturedJoystick {
 public:
  // Due at once: a capture starts with a sample.
  CapturedJoystick(std::uint16_t joyId, HWND window, std::chrono::milliseconds period,
                   bool changedOnly, JoystickSettings settings, JoystickClock::time_point now);

  std::uint16_t JoyId() const { return joyId_; }
  HWND Window() const { return window_; }
  const JoystickSettings& Settings() const { return settings_; }
  // The device the capture plays from; nullopt until it has one.
  const std::optional<JoystickIdentity>& Device() const { return identity_; }
  // That device while it is open: null while it is pulled out, and before the capture has one.
  JoystickDevice* Open() const { return device_.get(); }
  // The descriptor that wakes the driver with the open device's input; -1 when there is none.
  int Watched() const { return watched_; }

  // The device to play from, open, as identity, and the descriptor of its input (-1 for none, when
  // it is sampled at every tick): the first time, the capture starts at now; after that the
  // device is back.
  void Attach(std::unique_ptr<JoystickDevice> device, const JoystickIdentity& identity, int input,
              JoystickClock::time_point now);
  // The device is gone: closed, and its descriptor no longer watched.
  void Detach();

  // What the capture posts for the open device's sample at now (nullopt: the device is not
  // connected), in joystick 1's messages; nothing before the capture has started. The first
  // sample without the device ends with WM_DEVICECHANGE's removal, the first with it back
  // starts with its arrival.
  const std::vector<JoystickPost>& Sample(JoystickClock::time_point now,
                                          const std::optional<JoystickSample>& sample,
                                          std::uint16_t threshold);
  // The end of the capture: the release of what the window saw held.
  const std::vector<JoystickPost>& Release();
  // When the capture is to be sampled again without input.
  JoystickClock::time_point Due() const { return due_; }
  // After a sample at now: due at its schedule's next sample, and at the latest at the next
  // device look (NextDeviceLook, within detection), to look for its device come back (or come at
  // all).
  void PlanFrom(JoystickClock::time_point now, JoystickClock::duration detection);

 private:
  const std::uint16_t joyId_;
  const HWND window_;
  const std::chrono::milliseconds period_;
  const bool changedOnly_;
  const JoystickSettings settings_;
  std::optional<JoystickIdentity> identity_;
  std::unique_ptr<JoystickDevice> device_;
  int watched_ = -1;
  // How the device last attached tells of its input: kept while it is pulled out, so that a
  // device that wakes the driver is waited for without a sample every tick.
  JoystickWake wake_ = JoystickWake::EveryTick;
  std::unique_ptr<JoystickPolling> polling_;  // from the start on
  JoystickClock::time_point due_;
  const std::vector<JoystickPost> none_;
  bool away_ = false;  // the removal is posted, the arrival not yet
  std::vector<JoystickPost> posts_;
};

}  // namespace mm
