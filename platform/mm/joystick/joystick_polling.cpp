#include "platform/mm/joystick/joystick_polling.h"

#include <cstdlib>

namespace mm {
namespace {

constexpr int kChangeShift = 8;  // JOY_BUTTON1CHG is JOY_BUTTON1 shifted by this

std::uint32_t Position(const JoystickSample& sample) {
  return sample.x | static_cast<std::uint32_t>(sample.y) << 16;
}

JoystickPost ButtonPost(std::uint16_t message, std::uint16_t changed,
                        const JoystickSample& sample) {
  const auto wParam = static_cast<std::uint16_t>(changed << kChangeShift | sample.buttons);
  return {.message = message, .wParam = wParam, .lParam = Position(sample), .replacing = false};
}

}  // namespace

JoystickPolling::JoystickPolling(HWND window, std::chrono::milliseconds period, bool changedOnly,
                                 JoystickClock::time_point firstSample)
    : window_(window), period_(period), changedOnly_(changedOnly), start_(firstSample) {
  posts_.reserve(3);  // a move, an up and a down: no sample allocates
}

const std::vector<JoystickPost>& JoystickPolling::Sample(JoystickClock::time_point now,
                                                         const JoystickSample& sample,
                                                         std::uint16_t threshold) {
  posts_.clear();
  const JoystickScheduleStep step =
      ScheduleSample(now - start_, lastMoveAt_, period_, MoveWanted(sample, threshold));
  if (step.postMove) {
    posts_.push_back({.message = MM_JOY1MOVE,
                      .wParam = sample.buttons,
                      .lParam = Position(sample),
                      .replacing = true});
    lastMove_ = sample;
    lastMoveAt_ = step.tick;
    movePending_ = false;
  }
  PostButtons(sample);
  nextSample_ = step.nextSample;
  return posts_;
}

const std::vector<JoystickPost>& JoystickPolling::Unplugged(JoystickClock::time_point now) {
  posts_.clear();
  JoystickSample released = latest_;
  released.buttons = 0;
  PostButtons(released);
  movePending_ = true;
  nextSample_ = ScheduleSample(now - start_, lastMoveAt_, period_, false).nextSample;
  return posts_;
}

const std::vector<JoystickPost>& JoystickPolling::Release() {
  posts_.clear();
  JoystickSample released = latest_;
  released.buttons = 0;
  PostButtons(released);
  return posts_;
}

bool JoystickPolling::MoveWanted(const JoystickSample& sample, std::uint16_t threshold) const {
  return movePending_ || !changedOnly_ || std::abs(sample.x - lastMove_.x) > threshold ||
         std::abs(sample.y - lastMove_.y) > threshold;
}

// The buttons of sample against those the window saw last; sample becomes the newest.
void JoystickPolling::PostButtons(const JoystickSample& sample) {
  const auto wentUp = static_cast<std::uint16_t>(latest_.buttons & ~sample.buttons);
  const auto wentDown = static_cast<std::uint16_t>(sample.buttons & ~latest_.buttons);
  if (wentUp != 0) {
    posts_.push_back(ButtonPost(MM_JOY1BUTTONUP, wentUp, sample));
  }
  if (wentDown != 0) {
    posts_.push_back(ButtonPost(MM_JOY1BUTTONDOWN, wentDown, sample));
  }
  latest_ = sample;
}

}  // namespace mm
