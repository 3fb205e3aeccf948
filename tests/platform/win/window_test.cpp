/*
 * Drives a TestWindow through direct dispatch, posting, replacing posts and sending, and reads the
 * results from its recorded messages. Posted messages wait until the test's own thread runs the
 * event loop, so the tests first queue from a second thread and then process events. The last
 * tests cover what a handle means after its window is gone and between two windows.
 */
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <atomic>
#include <thread>

#include "platform/win/qt_access.h"
#include "tests/platform/win/test_window.h"
#include "tests/qt/qt_wait.h"

namespace {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create()); }
  TestWindow window;
};

TEST_F(WindowTest, DispatchesByMessageNumberAndByCommandId) {
  win::Message move{0x3A0, 0, 0x00020001, 0};
  EXPECT_EQ(window.HandleMessage(move), 7);
  ASSERT_EQ(window.Moves.size(), 1u);
  EXPECT_EQ(window.Moves[0].LParam, 0x00020001u);

  // A command without a message handler for WM_COMMAND reaches the command table.
  win::Message start{win::WM_COMMAND, 300, 0, 0};
  EXPECT_EQ(window.HandleMessage(start), 1);
  win::Message unknown{win::WM_COMMAND, 555, 0, 0};
  EXPECT_EQ(window.HandleMessage(unknown), 0);
  // Neither table has an entry for 0x1234, so the result stays 0, as for the unknown command 555.
  win::Message other{0x1234, 1, 2, 0};
  EXPECT_EQ(window.HandleMessage(other), 0);
  EXPECT_EQ(window.Commands, (std::vector<std::uint16_t>{300}));
}

TEST_F(WindowTest, CloseGoesToTheCloseHandler) {
  int closes = 0;
  window.SetCloseHandler([&] { ++closes; });
  win::WindowWidget(window.Handle())->close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(win::IsWindow(window.Handle()));  // closing is the handler's decision
}

TEST_F(WindowTest, PostedMessagesArriveOnTheWindowsThreadInOrder) {
  // The thread gets a copy of the handle and does not touch the window object, which belongs to
  // the test's thread.
  std::thread poster([handle = window.Handle()] {
    for (std::uint32_t i = 0; i < 100; ++i) {
      win::PostMessage(handle, 0x3B5, static_cast<std::uint16_t>(i), 0);
    }
  });
  // Joining first puts all 100 messages in the queue before the loop runs, so the order seen below
  // is the order of posting.
  poster.join();
  EXPECT_TRUE(window.Buttons.empty());  // nothing is handled before the loop runs
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Buttons.size() == 100; }));
  for (std::uint16_t i = 0; i < 100; ++i) {
    EXPECT_EQ(window.Buttons[i].WParam, i);
  }
}

TEST_F(WindowTest, AStalledWindowGetsOnlyTheNewestMoveAndEveryButton) {
  std::thread poster([handle = window.Handle()] {
    for (std::uint32_t i = 1; i <= 1000; ++i) {
      // Each of the 1000 moves takes the place of the one still waiting, while the buttons at 100,
      // 200 and so on up to 1000 add up to ten.
      win::PostReplacing(handle, 0x3A0, 0, i);
      if (i % 100 == 0) {
        win::PostMessage(handle, 0x3B5, static_cast<std::uint16_t>(i), 0);
      }
    }
  });
  poster.join();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Buttons.size() == 10; }));
  // A surplus move or button could still be waiting once the tenth button is in, so the queue is
  // drained before counting.
  ProcessPendingEvents();
  ASSERT_EQ(window.Buttons.size(), 10u);
  ASSERT_EQ(window.Moves.size(), 1u);
  EXPECT_EQ(window.Moves[0].LParam, 1000u);
}

TEST_F(WindowTest, SendFromAnotherThreadRunsOnTheWindowsThread) {
  // -1 means no answer yet: the handler answers 7, and a window that is gone gives 0.
  std::atomic<std::int32_t> result = -1;
  std::thread sender(
      [&, handle = window.Handle()] { result = win::SendMessage(handle, 0x3A0, 0, 5); });
  // The loop has to run before the join, because the sender waits until this thread has handled
  // its message.
  ASSERT_TRUE(ProcessEventsUntil([&] { return result != -1; }));
  sender.join();
  EXPECT_EQ(result, 7);
  EXPECT_EQ(window.Moves.size(), 1u);
}

TEST(Window, AGoneWindowIsNeverPostedTo) {
  win::HWND handle = 0;
  {
    TestWindow window;
    ASSERT_TRUE(window.Create());
    // The number is kept outside the block to be used after the window has been destroyed.
    handle = window.Handle();
    EXPECT_TRUE(win::PostMessage(handle, 0x3A0, 0, 1));
  }
  ProcessPendingEvents();  // the message posted before the end is dropped with the window
  EXPECT_FALSE(win::IsWindow(handle));
  EXPECT_FALSE(win::PostMessage(handle, 0x3A0, 0, 1));
  EXPECT_FALSE(win::PostReplacing(handle, 0x3A0, 0, 1));
  EXPECT_EQ(win::SendMessage(handle, 0x3A0, 0, 1), 0);
}

TEST(Window, HandlesAreNotReused) {
  TestWindow first;
  ASSERT_TRUE(first.Create());
  const win::HWND firstHandle = first.Handle();
  TestWindow second;
  ASSERT_TRUE(second.Create());
  // Both windows are alive here, so their handles must differ, and 0 is not given to a window.
  EXPECT_NE(firstHandle, 0u);
  EXPECT_NE(second.Handle(), firstHandle);
}

}  // namespace
