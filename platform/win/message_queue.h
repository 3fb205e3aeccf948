#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "platform/win/win_types.h"

namespace win {

// The messages posted to one window, filled from any thread and emptied on the window's own.
// The window's thread is woken once per message taken, so a handler that runs a modal loop of
// its own still lets the messages behind it through.
class MessageQueue {
 public:
  // Appends a message; with replace, a waiting message of the same number is taken out first.
  // True when the window's thread has to be woken.
  bool Push(const Message& message, bool replace);

  struct Taken {
    Message message;
    bool wakeAgain;  // more messages wait: wake the thread once more
  };
  // The oldest message, if any.
  std::optional<Taken> Take();

  // For tests only.
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Message> messages_;
  bool wakePending_ = false;
};

}  // namespace win
