/*
 * Sleeps in one ppoll on an eventfd, the watched descriptors and a deadline, and reports what
 * ended the sleep. Wake writes to the eventfd from any thread; Wait drains what became readable
 * and rebuilds the watch list without the descriptors that failed. Outside Linux, Wait only
 * sleeps, to the deadline or for one sample interval when there is none, and reports nothing.
 */
#include "platform/mm/joystick/joystick_wait.h"

#include <thread>

#if defined(__linux__)
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace mm {
namespace {

#if defined(__linux__)

// Reads what waits on a non-blocking descriptor; false once it has hung up or failed.
bool Drain(int descriptor) {
  char buffer[512];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      continue;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // Reading until EAGAIN proves the descriptor empty; a read of 0 is end of file and counts as
    // hung up.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// The time left until deadline, for ppoll; null for no deadline.
const timespec* TimeLeft(std::optional<JoystickClock::time_point> deadline, timespec& left) {
  if (!deadline) {
    return nullptr;
  }
  // A deadline already past becomes zero, since ppoll rejects a negative time; 1.25 s left gives
  // tv_sec 1 and tv_nsec 250000000.
  const auto rest = std::max(*deadline - JoystickClock::now(), JoystickClock::duration::zero());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(rest);
  left = {.tv_sec = static_cast<time_t>(seconds.count()),
          .tv_nsec = static_cast<long>(std::chrono::nanoseconds(rest - seconds).count())};
  return &left;
}

#endif

}  // namespace

JoystickWait::JoystickWait() {
#if defined(__linux__)
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

JoystickWait::~JoystickWait() {
#if defined(__linux__)
  if (wake_ >= 0) {
    ::close(wake_);
  }
#endif
}

void JoystickWait::Wake() {
#if defined(__linux__)
  const std::uint64_t one = 1;
  if (wake_ >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
  }
#endif
}

void JoystickWait::Watch(std::vector<int> descriptors) {
  std::erase_if(descriptors, [](int descriptor) { return descriptor < 0; });
  watched_ = std::move(descriptors);
}

bool JoystickWait::Watching() const {
  return !watched_.empty();
}

JoystickWait::Woken JoystickWait::Wait(std::optional<JoystickClock::time_point> deadline) {
  Woken woken;
  ready_.clear();
#if defined(__linux__)
  polled_.clear();
  // The eventfd is always entry 0, so the watched descriptors start at 1. If it could not be
  // created, its -1 is an entry that poll ignores.
  polled_.push_back({.fd = wake_, .events = POLLIN, .revents = 0});
  for (const int descriptor : watched_) {
    polled_.push_back({.fd = descriptor, .events = POLLIN, .revents = 0});
  }
  timespec left{};
  if (::ppoll(polled_.data(), polled_.size(), TimeLeft(deadline, left), nullptr) <= 0) {
    return woken;  // the deadline, or a signal: the caller looks at the time again
  }
  if (polled_[0].revents != 0) {
    woken.task = true;
    // One drain resets the eventfd's counter, so several Wake calls before a Wait end as one
    // wake-up.
    Drain(wake_);
  }
  stillWatched_.clear();
  for (std::size_t i = 1; i < polled_.size(); ++i) {
    const short got = polled_[i].revents;
    if (got == 0) {
      stillWatched_.push_back(polled_[i].fd);
      continue;
    }
    woken.input = true;
    ready_.push_back(polled_[i].fd);
    // An error or hang-up drops the descriptor without reading it, yet it is still listed in
    // ready_.
    if ((got & (POLLERR | POLLHUP | POLLNVAL)) == 0 && Drain(polled_[i].fd)) {
      stillWatched_.push_back(polled_[i].fd);
    } else {
      woken.hungUp = true;
    }
  }
  watched_.swap(stillWatched_);
#else
  std::this_thread::sleep_until(deadline.value_or(JoystickClock::now() + kJoystickSampleInterval));
#endif
  return woken;
}

}  // namespace mm
