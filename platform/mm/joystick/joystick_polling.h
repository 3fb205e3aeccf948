#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/mm/joystick/joystick_sample.h"
#include "platform/mm/joystick/joystick_schedule.h"
#include "platform/mm/joystick_system.h"

namespace mm {

// One message for the capturing window. A move replaces a move that still waits for the window;
// button messages are never merged.
struct JoystickPost {
  std::uint16_t message = 0;
  std::uint16_t wParam = 0;
  std::uint32_t lParam = 0;
  bool replacing = false;
  bool operator==(const JoystickPost&) const = default;
};

// One capture of joystick 1 by a window: when it samples next and what each sample posts
// (ScheduleSample says when moves go). Pure: the time of each sample, and whether the device
// wakes the driver with its input or is sampled at every tick, are passed in.
//
// The posts of a call are in the order they are to be posted: the moves (those of the further
// axes, then X and Y's with the buttons down in wParam), then the buttons that went up, then
// those that went down: the window learns where the stick was before what the buttons did there,
// and a player who moves from one button to another within a sample ends the first note before
// the second starts. A button message's wParam holds the change bits of its buttons and the state
// bits of all buttons down; its lParam the position, as in a move. Buttons 5 to 16 and the hat's
// directions follow the first four in messages of their own (MM_JOY1MOREBUTTONUP, ...DOWN). Each
// call's posts are valid until the next call.
//
// Each further axis (Z, R, U, V: moreAxes of them, as the captured device has) is measured from
// its own last move and paced by the period on its own, so X and Y go exactly as they would
// without it; and it posts only once it moves, not for where it stands when the capture starts.
class JoystickPolling {
 public:
  JoystickPolling(HWND window, std::chrono::milliseconds period, bool changedOnly,
                  JoystickClock::time_point firstSample, std::size_t moreAxes = 0);

  HWND Window() const { return window_; }
  // When the capture is to sample without new input: the first sample, a move the period holds
  // back, a move that goes every period (when not only changes count), or the next tick of a
  // device sampled at every tick. Nullopt: not before the device's next input.
  std::optional<JoystickClock::time_point> NextSample() const;

  // The sample of joystick 1 taken at now.
  const std::vector<JoystickPost>& Sample(JoystickClock::time_point now,
                                          const JoystickSample& sample, std::uint16_t threshold,
                                          JoystickWake wake);
  // Joystick 1 is not connected at now: what the window saw held is released where the stick was
  // last seen, as if the player had let go, so that no note goes on sounding; nothing else goes
  // until it is back. Once it is back a move goes wherever the stick is, as at the start of a
  // capture (paced like any move), and what it holds then goes down again.
  const std::vector<JoystickPost>& Unplugged(JoystickClock::time_point now, JoystickWake wake);
  // The end of the capture: the release of what the window saw held.
  const std::vector<JoystickPost>& Release();

 private:
  bool MoveWanted(const JoystickSample& sample, std::uint16_t threshold) const;
  void PostMoreMoves(JoystickClock::duration now, const JoystickSample& sample,
                     std::uint16_t threshold, JoystickWake wake);
  // Takes the step's next sample, and a move due every period, if either comes sooner.
  void SampleBy(const JoystickScheduleStep& step, std::optional<JoystickClock::duration> lastMove);
  void PostButtons(const JoystickSample& sample);

  const HWND window_;
  const std::chrono::milliseconds period_;
  const bool changedOnly_;
  const JoystickClock::time_point start_;
  std::optional<JoystickClock::duration> nextSample_{JoystickClock::duration::zero()};
  std::optional<JoystickClock::duration> lastMoveAt_;
  bool movePending_ = true;
  JoystickSample lastMove_;
  // Each further axis's own: how many the device has, where it last moved and when.
  struct MoreAxis {
    std::optional<std::uint16_t> lastMove;
    std::optional<JoystickClock::duration> lastMoveAt;
  };
  const std::size_t moreAxisCount_;
  std::array<MoreAxis, 4> moreAxes_;
  // The newest sample, where a release is reported when the joystick is gone. The buttons down
  // in it are those the window saw go down: none when a capture starts, so buttons held then
  // post a button-down at once, and every button-up the window sees follows a button-down it saw.
  JoystickSample latest_;
  std::vector<JoystickPost> posts_;
};

}  // namespace mm
