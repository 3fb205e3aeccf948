#include "bench/watched_poster.h"

#include "platform/win/window.h"

MessagePoster WatchedPoster::Poster() {
  return {
      .post =
          [this](HWND window, std::uint16_t message, std::uint16_t wParam, std::uint32_t lParam) {
            Watch(message, lParam);
            return win::PostMessage(window, message, wParam, lParam);
          },
      .postReplacing =
          [this](HWND window, std::uint16_t message, std::uint16_t wParam, std::uint32_t lParam) {
            Watch(message, lParam);
            return win::PostReplacing(window, message, wParam, lParam);
          },
      .notify = win::PostMessage};
}

// On the driver thread, before the window can see the move: only a lock and a notification,
// which never wait for the window. A post to a window that is gone counts too; none is made
// while a benchmark watches.
void WatchedPoster::Watch(std::uint16_t message, std::uint32_t lParam) {
  if (message != MM_JOY1MOVE) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    last_ = {last_.number + 1, lParam, now};
  }
  posted_.notify_all();
}

PostedMove WatchedPoster::Last() const {
  std::lock_guard lock(mutex_);
  return last_;
}

bool WatchedPoster::WaitForMoveAfter(std::uint64_t number,
                                     std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [&] { return last_.number > number; });
}

bool WatchedPoster::WaitForPosition(std::uint32_t position,
                                    std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout,
                          [&] { return last_.number > 0 && last_.position == position; });
}
