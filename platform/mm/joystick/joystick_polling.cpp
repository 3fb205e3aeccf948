#include "platform/mm/joystick/joystick_polling.h"

#include <algorithm>
#include <cstdlib>

namespace mm {
namespace {

constexpr int kChangeShift = 8;  // JOY_BUTTON1CHG is JOY_BUTTON1 shifted by this
constexpr std::uint16_t kFirstFour = JOY_BUTTON1 | JOY_BUTTON2 | JOY_BUTTON3 | JOY_BUTTON4;
constexpr int kHatShift = 12;  // JOY_HATUP is SDL's up bit shifted by this
constexpr std::uint16_t kMoreMoves[] = {MM_JOY1ZMOVE, MM_JOY1RMOVE, MM_JOY1UMOVE, MM_JOY1VMOVE};
// At most: four further moves, a move, and two of each kind of button message.
constexpr std::size_t kMostPosts = 4 + 1 + 4;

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

// A sample with every button and the hat let go, where the stick was.
JoystickSample LetGo(JoystickSample sample) {
  sample.buttons = 0;
  sample.hat = 0;
  return sample;
}

}  // namespace

std::optional<JoystickClock::time_point> JoystickPolling::NextSample() const {
  if (!nextSample_) {
    return std::nullopt;
  }
  return start_ + *nextSample_;
}

JoystickPolling::JoystickPolling(HWND window, std::chrono::milliseconds period, bool changedOnly,
                                 JoystickClock::time_point firstSample, std::size_t moreAxes)
    : window_(window),
      period_(period),
      changedOnly_(changedOnly),
      start_(firstSample),
      moreAxisCount_(std::min(moreAxes, std::size_t{4})) {
  posts_.reserve(kMostPosts);  // no sample allocates
}

const std::vector<JoystickPost>& JoystickPolling::Sample(JoystickClock::time_point now,
                                                         const JoystickSample& sample,
                                                         std::uint16_t threshold,
                                                         JoystickWake wake) {
  posts_.clear();
  nextSample_.reset();
  PostMoreMoves(now - start_, sample, threshold, wake);
  const JoystickScheduleStep step =
      ScheduleSample(now - start_, lastMoveAt_, period_, MoveWanted(sample, threshold), wake);
  if (step.postMove) {
    posts_.push_back({.message = MM_JOY1MOVE,
                      .wParam = FirstFour(sample),
                      .lParam = Position(sample),
                      .replacing = true});
    lastMove_ = sample;
    lastMoveAt_ = step.tick;
    movePending_ = false;
  }
  SampleBy(step, lastMoveAt_);
  PostButtons(sample);
  return posts_;
}

const std::vector<JoystickPost>& JoystickPolling::Unplugged(JoystickClock::time_point now,
                                                            JoystickWake wake) {
  posts_.clear();
  PostButtons(LetGo(latest_));
  movePending_ = true;
  nextSample_ = ScheduleSample(now - start_, lastMoveAt_, period_, false, wake).nextSample;
  return posts_;
}

const std::vector<JoystickPost>& JoystickPolling::Release() {
  posts_.clear();
  PostButtons(LetGo(latest_));
  return posts_;
}

bool JoystickPolling::MoveWanted(const JoystickSample& sample, std::uint16_t threshold) const {
  return movePending_ || !changedOnly_ || std::abs(sample.x - lastMove_.x) > threshold ||
         std::abs(sample.y - lastMove_.y) > threshold;
}

// Each further axis is wanted when it has moved beyond the threshold from its own last move (or
// at every sample, when not only changes count), and goes when its own period allows. The first
// sample of a capture only takes where it stands.
void JoystickPolling::PostMoreMoves(JoystickClock::duration now, const JoystickSample& sample,
                                    std::uint16_t threshold, JoystickWake wake) {
  for (std::size_t axis = 0; axis < moreAxisCount_; ++axis) {
    const std::optional<std::uint16_t> position = sample.moreAxes[axis];
    MoreAxis& more = moreAxes_[axis];
    if (!position) {
      continue;
    }
    if (!more.lastMove) {
      more.lastMove = position;
      if (changedOnly_) {
        continue;
      }
    }
    const bool wanted = !changedOnly_ || std::abs(*position - *more.lastMove) > threshold;
    const JoystickScheduleStep step = ScheduleSample(now, more.lastMoveAt, period_, wanted, wake);
    if (step.postMove) {
      posts_.push_back({.message = kMoreMoves[axis],
                        .wParam = FirstFour(sample),
                        .lParam = *position,
                        .replacing = true});
      more.lastMove = position;
      more.lastMoveAt = step.tick;
    }
    SampleBy(step, more.lastMoveAt);
  }
}

// When not only changes count, a move is wanted at every sample, so one is due a period after
// the last even without input.
void JoystickPolling::SampleBy(const JoystickScheduleStep& step,
                               std::optional<JoystickClock::duration> lastMove) {
  std::optional<JoystickClock::duration> due = step.nextSample;
  if (!changedOnly_ && lastMove) {
    const JoystickClock::duration everyPeriod = *lastMove + period_;
    due = due ? std::min(*due, everyPeriod) : everyPeriod;
  }
  if (due && (!nextSample_ || *due < *nextSample_)) {
    nextSample_ = due;
  }
}

// The buttons of sample against those the window saw last; sample becomes the newest. All that
// went up, of the first four and of the others, before all that went down.
void JoystickPolling::PostButtons(const JoystickSample& sample) {
  const std::uint16_t buttons = FirstFour(sample);
  const std::uint16_t before = FirstFour(latest_);
  const std::uint16_t more = MoreButtons(sample);
  const std::uint16_t moreBefore = MoreButtons(latest_);
  const auto wentUp = static_cast<std::uint16_t>(before & ~buttons);
  const auto wentDown = static_cast<std::uint16_t>(buttons & ~before);
  const auto moreUp = static_cast<std::uint16_t>(moreBefore & ~more);
  const auto moreDown = static_cast<std::uint16_t>(more & ~moreBefore);
  if (wentUp != 0) {
    posts_.push_back(ButtonPost(MM_JOY1BUTTONUP, wentUp, sample));
  }
  if (moreUp != 0) {
    posts_.push_back(MoreButtonPost(MM_JOY1MOREBUTTONUP, moreUp, more));
  }
  if (wentDown != 0) {
    posts_.push_back(ButtonPost(MM_JOY1BUTTONDOWN, wentDown, sample));
  }
  if (moreDown != 0) {
    posts_.push_back(MoreButtonPost(MM_JOY1MOREBUTTONDOWN, moreDown, more));
  }
  latest_ = sample;
}

}  // namespace mm
