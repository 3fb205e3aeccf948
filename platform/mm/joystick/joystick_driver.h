#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/mm/joystick/joystick_identities.h"
#include "platform/mm/joystick/joystick_sdl.h"
#include "platform/mm/joystick/joystick_thread.h"
#include "platform/mm/joystick/panel/joystick_settings.h"
#include "platform/mm/joystick_system.h"

namespace mm {

class CapturedJoystick;
class JoystickDevice;
struct JoystickPost;
struct JoystickSample;

// Joysticks 1 to 4 on SDL2's joystick subsystem, each captured by one window at a time, whose
// events go to that window through the poster.
//
// Every SDL call is made on the driver's own thread (JoystickThread), started by the first
// capabilities query or capture and ended by the destructor; the calls of the API run there as
// tasks, the caller waiting for each, and SDL starts with the first of them. The driver holds
// SDL's joystick lock around its SDL calls, for other users of SDL in the process. The virtual
// joysticks (VELVIX_VIRTUAL_JOYSTICK) start reading their paths with the driver, so that a FIFO
// has its reader from the program's start; they join SDL when SDL starts. Making the driver
// starts nothing else.
//
// Which device is each joystick (JoystickIndexes: the Joystick Panel's choices, else the virtual
// joysticks, else the others in SDL's order) and how its axes are calibrated are the Joystick
// Panel's settings (JoystickSettings): the driver reads them at each capabilities query and each
// capture, so a change reaches a running program at its next "St&art", never in the middle of a
// capture. Devices are opened to be read only, never grabbed, so other programs (the panel among
// them) read them at the same time.
//
// The captures are independent: each has its own device, which no other capture plays from,
// its own schedule and its own descriptor in the thread's one wait; one that ends (its window
// gone, its release) leaves the others as they were. SDL is updated once for all of those that
// are due at a time.
//
// The poster is called on the driver thread; it must neither wait for the window's thread nor
// call back into the driver.
//
// Nothing here throws: whatever fails, the answer is a result code, and without SDL (or without
// the driver thread) no joystick is connected.
class JoystickDriver : public JoystickSystem {
 public:
  explicit JoystickDriver(MessagePoster poster);
  ~JoystickDriver() override;
  JoystickDriver(const JoystickDriver&) = delete;
  JoystickDriver& operator=(const JoystickDriver&) = delete;

  // Any id but JOYSTICKID1 to JOYSTICKID4 is JOYERR_PARMS for all four: there is no such
  // joystick, so the id is a bad parameter rather than a missing driver.

  // The device that is that joystick now; JOYERR_UNPLUGGED when none is. Periods from
  // kJoystickPeriodMin to kJoystickPeriodMax.
  MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) override;
  // Checked in this order: JOYERR_PARMS for window 0, JOYERR_NOCANDO while that joystick is
  // captured (by any window), JOYERR_PARMS for a period outside the limits, JOYERR_UNPLUGGED when
  // no device is joystick 1 (for joystick 1), or when SDL could not start (for any). A joystick
  // is sampled every millisecond whatever the period (kJoystickSampleInterval); the first sample
  // comes at once and posts a move. The period bounds how often moves go: a move that comes after
  // a still stick goes at the sample that sees it, later ones no sooner than a period after the
  // one before, with the position as it is then (JoystickPolling and ScheduleSample). Buttons go
  // at the sample that sees them change. A capture outlives its unplugged device, whose held
  // buttons are reported released as it goes, and ends when the window is gone (a post fails) or
  // on release.
  //
  // A capture of joysticks 2 to 4 succeeds also while no device is that joystick, and so does
  // one of joystick 1 whose device another capture plays from: it waits for a device that is that
  // joystick and that no other capture plays from (one plugged in, one another capture let go),
  // looking every kDeviceDetection, and starts on it as a capture starts.
  MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                         bool changed) override;
  // A move is due when X or Y has moved by more than the threshold since the last move posted.
  // Kept for later captures of that joystick; 0 until set.
  MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) override;
  // Succeeds also when nothing is captured. The buttons that the window saw held are reported
  // released before it returns, so that the window handles their release before anything that
  // comes after; nothing else is posted for that joystick, then or later.
  MMRESULT joyReleaseCapture(std::uint16_t joyId) override;

  // How often SDL looks for devices plugged in and pulled out while no capture gives input, and
  // a capture waiting for its device looks for it.
  static constexpr std::chrono::milliseconds kDeviceDetection{250};

 private:
  using Captures = std::array<std::unique_ptr<CapturedJoystick>, JOY_MAXJOYSTICKS>;

  // On the driver thread.
  MMRESULT CapsHere(std::uint16_t joyId, const JoystickSettings& settings, JOYCAPS& caps);
  MMRESULT CaptureHere(std::uint16_t joyId, const JoystickSettings& settings, HWND window,
                       std::uint16_t period, bool changed);
  void ReleaseHere(std::uint16_t joyId);
  void EndCapture(std::uint16_t joyId);
  void Poll(JoystickClock::time_point now, const std::vector<int>& ready);
  JoystickDevice* KeepDeviceOpen(CapturedJoystick& capture, JoystickClock::time_point now);
  void Attach(CapturedJoystick& capture, const std::vector<JoystickIdentity>& connected,
              JoystickClock::time_point now);
  int FindDevice(const CapturedJoystick& capture, const std::vector<JoystickIdentity>& connected);
  std::vector<bool> HeldByOthers(const CapturedJoystick& capture, std::size_t connected) const;
  int InputOf(JoystickDevice& device);
  void WatchAndSchedule();
  bool Deliver(const CapturedJoystick& capture, const std::vector<JoystickPost>& posts);

  const MessagePoster poster_;
  const std::filesystem::path settingsPath_;
  std::array<std::atomic<std::uint16_t>, JOY_MAXJOYSTICKS> thresholds_{};
  // The driver thread's own.
  SdlJoysticks sdl_;
  JoystickIdentities identities_;
  Captures captures_;
  std::vector<int> watched_;  // as last handed to the thread
  bool rewatch_ = false;      // a device was opened or closed since
  JoystickThread thread_;     // last: it stops before everything above goes
};

}  // namespace mm
