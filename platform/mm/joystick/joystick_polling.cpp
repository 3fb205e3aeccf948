#include "platform/mm/joystick/joystick_polling.h"

#include <cstdlib>

namespace mm {
namespace {

constexpr int kChangeShift = 8;  // JOY_BUTTON1CHG is JOY_BUTTON1 shifted by this
constexpr std::uint16_t kFirstFour = JOY_BUTTON1 | JOY_BUTTON2 | JOY_BUTTON3 | JOY_BUTTON4;
constexpr int kHatShift = 12;  // JOY_HATUP is SDL's up bit shifted by this
constexpr std::uint16_t kMoreMoves[] = {MM_JOY1ZMOVE, MM_JOY1RMOVE, MM_JOY1UMOVE, MM_JOY1VMOVE};

std::uint32_t Position(const JoystickSample& sample) {
  return sample.x | static_cast<std::uint32_t>(sample.y) << 16;
}

std::uint16_t FirstFour(const JoystickSample& sample) {
  return sample.buttons & kFirstFour;
}

// Buttons 5 to 16 and the hat as the state bits of MM_JOY1MOREBUTTON...
std::uint16_t MoreButtons(const JoystickSample& sample) {
  return static_cast<std::uint16_t>(sample.buttons >> 4 | (sample.hat & 0xF) << kHatShift);
}

JoystickPost ButtonPost(std::uint16_t message, std::uint16_t changed,
                        const JoystickSample& sample) {
  const auto wParam = static_cast<std::uint16_t>(changed << kChangeShift | FirstFour(sample));
  return {.message = message, .wParam = wParam, .lParam = Position(sample), .replacing = false};
}

JoystickPost MoreButtonPost(std::uint16_t message, std::uint16_t changed, std::uint16_t down) {
  return {.message = message, .wParam = changed, .lParam = down, .replacing = false};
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
  PostMoreMoves(sample, threshold, posts);
  if (movePending_ || !changedOnly_ || Moved(sample, threshold)) {
    posts.push_back({.message = MM_JOY1MOVE,
                     .wParam = FirstFour(sample),
                     .lParam = Position(sample),
                     .replacing = true});
    lastMove_ = sample;
    movePending_ = false;
  }
  const std::uint16_t buttons = FirstFour(sample);
  const std::uint16_t more = MoreButtons(sample);
  const auto wentUp = static_cast<std::uint16_t>(buttons_ & ~buttons);
  const auto wentDown = static_cast<std::uint16_t>(buttons & ~buttons_);
  const auto moreUp = static_cast<std::uint16_t>(moreButtons_ & ~more);
  const auto moreDown = static_cast<std::uint16_t>(more & ~moreButtons_);
  if (wentUp != 0) {
    posts.push_back(ButtonPost(MM_JOY1BUTTONUP, wentUp, sample));
  }
  if (moreUp != 0) {
    posts.push_back(MoreButtonPost(MM_JOY1MOREBUTTONUP, moreUp, more));
  }
  if (wentDown != 0) {
    posts.push_back(ButtonPost(MM_JOY1BUTTONDOWN, wentDown, sample));
  }
  if (moreDown != 0) {
    posts.push_back(MoreButtonPost(MM_JOY1MOREBUTTONDOWN, moreDown, more));
  }
  buttons_ = buttons;
  moreButtons_ = more;
  return posts;
}

// Each further axis the device has is compared with its own last move, never with X and Y's.
// Only a move posts: the first poll of a capture takes where the axis stands, so a capture
// starts with X and Y's move alone and a further axis speaks once it is touched.
void JoystickPolling::PostMoreMoves(const JoystickSample& sample, std::uint16_t threshold,
                                    std::vector<JoystickPost>& posts) {
  for (std::size_t axis = 0; axis < sample.moreAxes.size(); ++axis) {
    const std::optional<std::uint16_t> position = sample.moreAxes[axis];
    std::optional<std::uint16_t>& last = lastMoreMoves_[axis];
    const bool moved = changedOnly_ ? last && position && std::abs(*position - *last) > threshold
                                    : position.has_value();
    if (!last || moved) {
      last = position;
    }
    if (moved) {
      posts.push_back({.message = kMoreMoves[axis],
                       .wParam = FirstFour(sample),
                       .lParam = *position,
                       .replacing = true});
    }
  }
}

bool JoystickPolling::Moved(const JoystickSample& sample, std::uint16_t threshold) const {
  return std::abs(sample.x - lastMove_.x) > threshold ||
         std::abs(sample.y - lastMove_.y) > threshold;
}

}  // namespace mm
