#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/mm/joystick/joystick_sdl.h"
#include "platform/mm/joystick/joystick_thread.h"
#include "platform/mm/joystick/panel/joystick_settings.h"
#include "platform/mm/joystick_system.h"

namespace mm {

class JoystickPolling;
class JoystickDevice;
struct JoystickPost;
struct JoystickSample;

// Joystick 1 on SDL2's joystick subsystem, captured by one window at a time, whose events go to
// that window through the poster.
//
// Every SDL call is made on the driver's own thread (JoystickThread), started by the first
// capabilities query or capture and ended by the destructor; the calls of the API run there as
// tasks, the caller waiting for each, and SDL starts with the first of them. The driver holds
// SDL's joystick lock around its SDL calls, for other users of SDL in the process. The virtual
// joystick (VELVIX_VIRTUAL_JOYSTICK) starts reading its path with the driver, so that a FIFO has
// its reader from the program's start; it joins SDL when SDL starts. Making the driver starts
// nothing else.
//
// Which device is joystick 1 and how its axes are calibrated are the Joystick Panel's settings
// (JoystickSettings): the driver reads them at each capabilities query and each capture, so a
// change reaches a running program at its next "St&art", never in the middle of a capture.
// Devices are opened to be read only, never grabbed, so other programs (the panel among them)
// read them at the same time.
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

  // Any id but JOYSTICKID1 is JOYERR_PARMS for all four: there is no other joystick, so the id
  // is a bad parameter rather than a missing driver.

  // JOYERR_UNPLUGGED while no joystick is connected. Periods from kJoystickPeriodMin to
  // kJoystickPeriodMax.
  MMRESULT joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) override;
  // Checked in this order: JOYERR_PARMS for window 0, JOYERR_NOCANDO while captured (by any
  // window), JOYERR_PARMS for a period outside the limits, JOYERR_UNPLUGGED when no joystick is
  // connected. Joystick 1 is sampled every millisecond whatever the period
  // (kJoystickSampleInterval); the first sample comes at once and posts a move. The period bounds
  // how often moves go: a move that comes after a still stick goes at the sample that sees it,
  // later ones no sooner than a period after the one before, with the position as it is then
  // (JoystickPolling and ScheduleSample). Buttons go at the sample that sees them change. A capture
  // outlives an unplugged joystick 1, whose held buttons are reported released as it goes, and ends
  // when the window is gone (a post fails) or on release.
  MMRESULT joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                         bool changed) override;
  // A move is due when X or Y has moved by more than the threshold since the last move posted.
  // Kept for later captures; 0 until set.
  MMRESULT joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) override;
  // Succeeds also when nothing is captured. The buttons that the window saw held are reported
  // released before it returns, so that the window handles their release before anything that
  // comes after; nothing else is posted, then or later.
  MMRESULT joyReleaseCapture(std::uint16_t joyId) override;

 private:
  // On the driver thread.
  MMRESULT CapsHere(const JoystickSettings& settings, JOYCAPS& caps);
  MMRESULT CaptureHere(const JoystickSettings& settings, HWND window, std::uint16_t period,
                       bool changed);
  void ReleaseHere();
  void EndCapture();
  void CloseDevice();
  void WatchDevice();
  void ScheduleSample(JoystickClock::time_point now);
  void Poll(JoystickClock::time_point now);
  bool ReadJoystick1(JoystickSample& sample);
  std::unique_ptr<JoystickDevice> OpenJoystick1(const JoystickSettings& settings);
  bool Deliver(const std::vector<JoystickPost>& posts);

  const MessagePoster poster_;
  const std::filesystem::path settingsPath_;
  std::atomic<std::uint16_t> threshold_{0};
  // The driver thread's own.
  SdlJoysticks sdl_;
  JoystickSettings captureSettings_;        // as read by the capture, for joystick 1 coming back
  JoystickIdentity captureDevice_;          // the device the capture follows, through replugs
  std::unique_ptr<JoystickDevice> device_;  // joystick 1 while captured and connected
  JoystickWake wake_ = JoystickWake::EveryTick;  // how device_ tells of its input
  std::unique_ptr<JoystickPolling> capture_;
  JoystickThread thread_;  // last: it stops before everything above goes
};

}  // namespace mm
