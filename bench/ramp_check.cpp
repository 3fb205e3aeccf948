/*
 * Judges each value by its forward distance from the previous one, modulo the ramp size.
 */
#include "bench/ramp_check.h"

void RampCheck::Feed(std::uint32_t value) {
  ++messages_;
  if (last_) {
    // Adding size_ first keeps the step from 127 to 0 positive: 0 + 128 - 127 = 1.
    const std::uint32_t ahead = (value + size_ - *last_) % size_;
    if (ahead == 0 || ahead >= size_ / 2) {
      ++behind_;
    } else {
      skips_ += ahead > 1 ? 1 : 0;
      wraps_ += value < *last_ ? 1 : 0;
    }
  }
  last_ = value;
}
