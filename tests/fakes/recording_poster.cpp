/*
 * Queues posted messages in memory so that a test can look at them, take them out or wait for
 * them. The functions handed out in a MessagePoster lead through PostMessage and PostReplacing to
 * Post, which accepts or refuses under the mutex and then wakes WaitUntil. The other calls read or
 * change the same queue and counts under that mutex. The handed-out functions hold a bare pointer
 * to this object, so it must outlive them.
 */
#include "tests/fakes/recording_poster.h"

#include <algorithm>
#include <cstdio>
#include <utility>

void PrintTo(const PostedMessage& posted, std::ostream* out) {
  // The longest text has 61 characters: ten digits of window, four hex digits each of message and
  // wParam, eight of lParam.
  char text[80];
  std::snprintf(text, sizeof text, "{window %u, 0x%03x, wParam 0x%04x, lParam 0x%08x}",
                static_cast<unsigned>(posted.window), static_cast<unsigned>(posted.message),
                static_cast<unsigned>(posted.wParam), static_cast<unsigned>(posted.lParam));
  *out << text;
}

MessagePoster RecordingPoster::Poster() {
  return {
      .post = [this](HWND window, std::uint16_t message, std::uint16_t wParam,
                     std::uint32_t lParam) { return PostMessage(window, message, wParam, lParam); },
      .postReplacing =
          [this](HWND window, std::uint16_t message, std::uint16_t wParam, std::uint32_t lParam) {
            return PostReplacing(window, message, wParam, lParam);
          },
      .notify = nullptr};
}

MessagePoster RecordingPoster::PosterWithNotices() {
  MessagePoster poster = Poster();
  // Notices thus queue, count and get refused as plain posts do, and one never replaces another.
  poster.notify = poster.post;
  return poster;
}

bool RecordingPoster::PostMessage(HWND window, std::uint16_t message, std::uint16_t wParam,
                                  std::uint32_t lParam) {
  return Post({window, message, wParam, lParam}, false);
}

bool RecordingPoster::PostReplacing(HWND window, std::uint16_t message, std::uint16_t wParam,
                                    std::uint32_t lParam) {
  return Post({window, message, wParam, lParam}, true);
}

bool RecordingPoster::Post(const PostedMessage& posted, bool replacing) {
  bool accepted = false;
  {
    std::lock_guard lock(mutex_);
    // Refused posts count too, so a WaitUntil whose condition asks for Refused wakes for them.
    ++posts_;
    if (destroyed_.count(posted.window) != 0) {
      ++refused_[posted.window];
    } else {
      if (replacing) {
        // wParam and lParam are not compared. With 0x3a0 and 0x3b5 waiting for a window, replacing
        // 0x3a0 leaves 0x3b5, then the new 0x3a0.
        std::erase_if(pending_, [&](const PostedMessage& waiting) {
          return waiting.window == posted.window && waiting.message == posted.message;
        });
      }
      pending_.push_back(posted);
      ++accepted_[posted.window];
      accepted = true;
    }
  }
  posted_.notify_all();
  return accepted;
}

std::vector<PostedMessage> RecordingPoster::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

std::vector<PostedMessage> RecordingPoster::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

int RecordingPoster::Accepted(HWND window) const {
  std::lock_guard lock(mutex_);
  const auto found = accepted_.find(window);
  return found != accepted_.end() ? found->second : 0;
}

int RecordingPoster::Refused(HWND window) const {
  std::lock_guard lock(mutex_);
  const auto found = refused_.find(window);
  return found != refused_.end() ? found->second : 0;
}

void RecordingPoster::DestroyWindow(HWND window) {
  std::lock_guard lock(mutex_);
  // The id is never taken out again, so a destroyed window stays refused for this object's
  // lifetime.
  destroyed_.insert(window);
  std::erase_if(pending_, [&](const PostedMessage& waiting) { return waiting.window == window; });
}

bool RecordingPoster::WaitUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(mutex_);
  while (true) {
    // Read before the condition runs unlocked: a post arriving meanwhile makes posts_ differ, so
    // the wait below returns at once instead of missing it.
    const std::uint64_t seen = posts_;
    // The condition may call Pending or Accepted, which lock mutex_ themselves and would deadlock
    // if it were held here.
    lock.unlock();
    if (condition()) {
      return true;
    }
    lock.lock();
    if (!posted_.wait_until(lock, deadline, [&] { return posts_ != seen; })) {
      lock.unlock();
      // One last check at the deadline, again without the lock.
      return condition();
    }
  }
}
