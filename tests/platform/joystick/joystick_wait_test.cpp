// What the joystick thread sleeps on, with pipes standing in for the devices' nodes: input wakes
// it and is drained, a hang-up wakes it once and is watched no more, a task's wake-up wakes it,
// and with nothing to watch only the deadline ends the wait.
#include "platform/mm/joystick/joystick_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using mm::JoystickClock;
using Woken = mm::JoystickWait::Woken;
using std::chrono::milliseconds;

// A pipe whose read end is a device's descriptor: non-blocking, as the driver opens a node.
class FakeNode {
 public:
  FakeNode() { EXPECT_EQ(::pipe2(ends_, O_NONBLOCK | O_CLOEXEC), 0); }
  ~FakeNode() {
    CloseWriter();
    ::close(ends_[0]);
  }
  int Fd() const { return ends_[0]; }
  void Input(const char* bytes) {
    EXPECT_GT(::write(ends_[1], bytes, std::char_traits<char>::length(bytes)), 0);
  }
  void CloseWriter() {
    if (ends_[1] >= 0) {
      ::close(ends_[1]);
      ends_[1] = -1;
    }
  }
  bool Drained() const {
    char byte;
    return ::read(ends_[0], &byte, 1) < 0 && errno == EAGAIN;
  }

 private:
  int ends_[2] = {-1, -1};
};

JoystickClock::time_point Soon() {
  return JoystickClock::now() + milliseconds(20);
}

TEST(JoystickWaitTest, InputWakesItAndIsDrainedSoItWakesOnlyOnce) {
  FakeNode node;
  mm::JoystickWait wait;
  wait.Watch({node.Fd()});
  node.Input("an event of 24 bytes....");

  EXPECT_EQ(wait.Wait(std::nullopt), (Woken{.input = true}));
  EXPECT_TRUE(node.Drained());
  EXPECT_EQ(wait.Wait(Soon()), Woken{});
  EXPECT_TRUE(wait.Watching());
}

TEST(JoystickWaitTest, OfTwoDevicesTheOneWithInputWakesItAndBothStayWatched) {
  FakeNode quiet;
  FakeNode moved;
  mm::JoystickWait wait;
  wait.Watch({quiet.Fd(), -1, moved.Fd()});
  moved.Input("x");

  EXPECT_EQ(wait.Wait(std::nullopt), (Woken{.input = true}));
  quiet.Input("y");
  EXPECT_EQ(wait.Wait(std::nullopt), (Woken{.input = true}));
  EXPECT_TRUE(quiet.Drained());
}

// Each device's capture is sampled for its own input: the wait names those that woke it.
TEST(JoystickWaitTest, NamesTheDescriptorsThatWokeIt) {
  FakeNode quiet;
  FakeNode moved;
  FakeNode gone;
  mm::JoystickWait wait;
  wait.Watch({quiet.Fd(), moved.Fd(), gone.Fd()});
  moved.Input("x");
  gone.CloseWriter();

  EXPECT_EQ(wait.Wait(std::nullopt), (Woken{.input = true, .hungUp = true}));
  EXPECT_EQ(wait.Ready(), (std::vector<int>{moved.Fd(), gone.Fd()}));
  quiet.Input("y");
  EXPECT_EQ(wait.Wait(std::nullopt), (Woken{.input = true}));
  EXPECT_EQ(wait.Ready(), std::vector<int>{quiet.Fd()});
  EXPECT_EQ(wait.Wait(Soon()), Woken{});
  EXPECT_TRUE(wait.Ready().empty());
}

TEST(JoystickWaitTest, AHangUpWakesItOnceAndIsWatchedNoMore) {
  FakeNode node;
  mm::JoystickWait wait;
  wait.Watch({node.Fd()});
  node.Input("the last event");
  node.CloseWriter();  // as a node does when its device is pulled out

  EXPECT_EQ(wait.Wait(std::nullopt), (Woken{.input = true, .hungUp = true}));
  EXPECT_FALSE(wait.Watching());
  EXPECT_EQ(wait.Wait(Soon()), Woken{});
}

TEST(JoystickWaitTest, ATaskHandedInFromAnotherThreadWakesIt) {
  FakeNode node;
  mm::JoystickWait wait;
  wait.Watch({node.Fd()});
  std::thread other([&] { wait.Wake(); });

  EXPECT_EQ(wait.Wait(std::nullopt), (Woken{.task = true}));
  other.join();
  EXPECT_EQ(wait.Wait(Soon()), Woken{});  // the wake-up is drained too
}

TEST(JoystickWaitTest, WithNothingToWatchOnlyTheDeadlineEndsIt) {
  mm::JoystickWait wait;
  wait.Watch({-1});
  EXPECT_FALSE(wait.Watching());
  const JoystickClock::time_point deadline = Soon();

  EXPECT_EQ(wait.Wait(deadline), Woken{});
  EXPECT_GE(JoystickClock::now(), deadline);
}

}  // namespace
