#pragma once

#include <cstdint>
#include <optional>

// The values one axis's messages take as the stick runs along its ramp (see RampPosition),
// checked message by message. Each value is ahead of the one before by less than half the ramp,
// counted forward across the wrap from the top to 0: by one step, or by a few where the window's
// queue kept only the newest of several moves. A value that repeats the one before or lies
// behind it is a message out of order.
class RampCheck {
 public:
  // size: how many values the ramp has before it wraps.
  explicit RampCheck(std::uint32_t size) : size_(size) {}

  void Feed(std::uint32_t value);

  std::uint64_t Messages() const { return messages_; }
  std::uint64_t Wraps() const { return wraps_; }
  // Messages ahead of the one before by more than one step.
  std::uint64_t Skips() const { return skips_; }
  // Messages equal to or behind the one before.
  std::uint64_t Behind() const { return behind_; }

 private:
  const std::uint32_t size_;
  std::optional<std::uint32_t> last_;
  std::uint64_t messages_ = 0;
  std::uint64_t wraps_ = 0;
  std::uint64_t skips_ = 0;
  std::uint64_t behind_ = 0;
};
