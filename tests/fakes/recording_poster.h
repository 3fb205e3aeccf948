#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <vector>

#include "platform/mm/joystick_system.h"

struct PostedMessage {
  HWND window = 0;
  std::uint16_t message = 0;
  std::uint16_t wParam = 0;
  std::uint32_t lParam = 0;
  bool operator==(const PostedMessage&) const = default;
};

// Shows a message in test failures as {window 1, 0x3a0, wParam 0x0101, lParam 0x80008000}.
void PrintTo(const PostedMessage& posted, std::ostream* out);

// A window system's message queues as a poster sees them, safe to post to from any thread:
// messages wait in the order they were posted until the test takes them, and PostReplacing
// takes the place of a message of the same number that still waits for the same window (that
// one is removed, the new one goes to the end), as a real queue does. A window can be destroyed,
// after which posts to it fail and its waiting messages are gone.
class RecordingPoster {
 public:
  // The poster to hand the joystick driver: it posts here.
  MessagePoster Poster();
  // The same, with the device notices posted too.
  MessagePoster PosterWithNotices();

  bool PostMessage(HWND window, std::uint16_t message, std::uint16_t wParam, std::uint32_t lParam);
  bool PostReplacing(HWND window, std::uint16_t message, std::uint16_t wParam,
                     std::uint32_t lParam);

  // The messages still waiting, oldest first.
  std::vector<PostedMessage> Pending() const;
  // Takes the waiting messages out, as the windows reading their queues.
  std::vector<PostedMessage> Take();
  // Posts to the window that were accepted (replaced ones too), and refused because it was gone.
  int Accepted(HWND window) const;
  int Refused(HWND window) const;

  void DestroyWindow(HWND window);

  // Waits until condition holds, checking it again after every post, for at most timeout.
  // Returns whether it held.
  bool WaitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  bool Post(const PostedMessage& posted, bool replacing);

  mutable std::mutex mutex_;
  mutable std::condition_variable posted_;
  std::vector<PostedMessage> pending_;
  std::set<HWND> destroyed_;
  std::map<HWND, int> accepted_;
  std::map<HWND, int> refused_;
  std::uint64_t posts_ = 0;  // every post, for WaitUntil to see that something happened
};
