/*
 * A mutex-guarded queue in which wakePending_ marks a wake already owed, so a burst of pushes asks
 * for one only.
 */
#include "platform/win/message_queue.h"

#include <algorithm>

namespace win {

bool MessageQueue::Push(const Message& message, bool replace) {
  std::lock_guard lock(mutex_);
  if (replace) {
    // The replacement joins the back, not the old message's place.
    std::erase_if(messages_, [&](const Message& m) { return m.Number == message.Number; });
  }
  messages_.push_back(message);
  if (wakePending_) {
    return false;
  }
  wakePending_ = true;
  return true;
}

std::optional<MessageQueue::Taken> MessageQueue::Take() {
  std::lock_guard lock(mutex_);
  if (messages_.empty()) {
    wakePending_ = false;
    return std::nullopt;
  }
  Taken taken{messages_.front(), false};
  messages_.pop_front();
  taken.wakeAgain = !messages_.empty();
  // Taking the last message clears the flag, so the next Push asks again.
  wakePending_ = taken.wakeAgain;
  return taken;
}

std::size_t MessageQueue::Size() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

}  // namespace win
