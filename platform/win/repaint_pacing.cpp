/*
 * Pure arithmetic on times passed in: what is left of the current frame, and a frame's length from
 * a refresh rate.
 */
#include "platform/win/repaint_pacing.h"

#include <algorithm>
#include <cstdint>

namespace win {

std::chrono::nanoseconds RepaintWait(std::optional<RepaintClock::time_point> lastRepaint,
                                     RepaintClock::time_point now, std::chrono::nanoseconds frame) {
  if (!lastRepaint.has_value()) {
    return std::chrono::nanoseconds::zero();
  }
  // A lastRepaint after now counts as zero elapsed, which caps the wait at one frame.
  const auto since = std::max(now - *lastRepaint, RepaintClock::duration::zero());
  return std::max(std::chrono::duration_cast<std::chrono::nanoseconds>(frame - since),
                  std::chrono::nanoseconds::zero());
}

std::chrono::nanoseconds FrameOf(double refreshRate) {
  constexpr double kUnknownScreenRate = 60.0;
  const double rate = refreshRate > 0 ? refreshRate : kUnknownScreenRate;
  // At 60 Hz this is 16666666 ns, the fraction cut off.
  return std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / rate));
}

}  // namespace win
