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
                                 JoystickClock::time_point firstPoll)
    : window_(window), period_(period), changedOnly_(changedOnly), nextPoll_(firstPoll) {}

void JoystickPolling::ScheduleAfter(JoystickClock::time_point now) {
  nextPoll_ += period_;
  if (nextPoll_ <= now) {
    nextPoll_ += ((now - nextPoll_) / period_ + 1) * period_;
  }
}

std::vector<JoystickPost> JoystickPolling::Poll(const JoystickSample& sample,
                                                std::uint16_t threshold) {
  std::vector<JoystickPost> posts;
  if (movePending_ || !changedOnly_ || Moved(sample, threshold)) {
    posts.push_back({.message = MM_JOY1MOVE,
                     .wParam = sample.buttons,
                     .lParam = Position(sample),
                     .replacing = true});
    lastMove_ = sample;
    movePending_ = false;
  }
  const auto wentUp = static_cast<std::uint16_t>(buttons_ & ~sample.buttons);
  const auto wentDown = static_cast<std::uint16_t>(sample.buttons & ~buttons_);
  if (wentUp != 0) {
    posts.push_back(ButtonPost(MM_JOY1BUTTONUP, wentUp, sample));
  }
  if (wentDown != 0) {
    posts.push_back(ButtonPost(MM_JOY1BUTTONDOWN, wentDown, sample));
  }
  buttons_ = sample.buttons;
  return posts;
}

bool JoystickPolling::Moved(const JoystickSample& sample, std::uint16_t threshold) const {
  return std::abs(sample.x - lastMove_.x) > threshold ||
         std::abs(sample.y - lastMove_.y) > threshold;
}

}  // namespace mm
