#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "devices/mm_system.h"
#include "platform/mm/joystick/joystick_sample.h"

namespace mm {

using JoystickClock = std::chrono::steady_clock;

// The polling periods a capture accepts, in ms: the limits the capabilities report.
inline constexpr std::uint16_t kJoystickPeriodMin = 1;
inline constexpr std::uint16_t kJoystickPeriodMax = 1000;

// One message for the capturing window. A move replaces a move that still waits for the window;
// button messages are never merged.
struct JoystickPost {
  std::uint16_t message = 0;
  std::uint16_t wParam = 0;
  std::uint32_t lParam = 0;
  bool replacing = false;
};

// One capture of joystick 1 by a window: when it polls next and what each poll posts.
class JoystickPolling {
 public:
  JoystickPolling(HWND window, std::chrono::milliseconds period, bool changedOnly,
                  JoystickClock::time_point firstPoll);

  HWND Window() const { return window_; }
  JoystickClock::time_point NextPoll() const { return nextPoll_; }

  // Moves the deadline on by whole periods, past now: polls stay on the grid set by the first
  // one however late a poll ran, and a poll missed by a stall is skipped, not caught up.
  void ScheduleAfter(JoystickClock::time_point now);

  // The messages of one poll, in the order they are to be posted: the moves (those of the
  // further axes, each posted when that axis has moved by more than the threshold since its
  // last, but not for where it stands when the capture starts; then X and Y's, with the
  // buttons down in wParam), then the buttons that went up, then
  // those that went down: the window learns where the stick was before what the buttons did
  // there, and a player who moves from one button to another within a poll ends the first note
  // before the second starts. A button message's wParam holds the change bits of its buttons
  // and the state bits of all buttons down; its lParam the position, as in a move. Buttons 5 to
  // 16 and the hat's directions follow the first four in their own messages (MM_JOY1MORE...).
  std::vector<JoystickPost> Poll(const JoystickSample& sample, std::uint16_t threshold);

  // The next poll posts a move wherever the stick is, as the first poll of a capture does: for
  // a joystick 1 that has just come back.
  void PostNextMove() { movePending_ = true; }

 private:
  bool Moved(const JoystickSample& sample, std::uint16_t threshold) const;
  void PostMoreMoves(const JoystickSample& sample, std::uint16_t threshold,
                     std::vector<JoystickPost>& posts);

  const HWND window_;
  const std::chrono::milliseconds period_;
  const bool changedOnly_;
  JoystickClock::time_point nextPoll_;
  bool movePending_ = true;
  JoystickSample lastMove_;
  std::array<std::optional<std::uint16_t>, 4> lastMoreMoves_;  // each further axis's own
  // No button is down when a capture starts, so buttons held then post a button-down at once
  // and every button-up the window sees follows a button-down it saw.
  std::uint16_t buttons_ = 0;
  std::uint16_t moreButtons_ = 0;  // as MM_JOY1MOREBUTTON's state bits
};

}  // namespace mm
