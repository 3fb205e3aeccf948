/*
 * Checks the order of queued messages, the merging of repeated ones and the signals for waking the
 * reader, all without an event loop. Push says whether a wake is needed, and Take hands out the
 * oldest message with a note whether to wake again, or nothing when the queue is empty.
 */
#include "platform/win/message_queue.h"

#include <gtest/gtest.h>

namespace {

win::Message Numbered(std::uint16_t number, std::uint32_t lParam = 0) {
  return win::Message{number, 0, lParam, 0};
}

TEST(MessageQueue, WakesOnceUntilTheQueueIsEmptied) {
  win::MessageQueue queue;
  EXPECT_TRUE(queue.Push(Numbered(1), false));
  // The wake asked for by the first push is still due, so a second is not needed.
  EXPECT_FALSE(queue.Push(Numbered(2), false));
  auto first = queue.Take();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->message.Number, 1);
  EXPECT_TRUE(first->wakeAgain);
  auto second = queue.Take();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->wakeAgain);
  // Empty and idle: the next post wakes again.
  EXPECT_TRUE(queue.Push(Numbered(3), false));
}

TEST(MessageQueue, ReplacingKeepsOnlyTheNewestOfItsNumberAtTheEnd) {
  win::MessageQueue queue;
  queue.Push(Numbered(0x3A0, 1), true);
  queue.Push(Numbered(0x3B5), false);
  queue.Push(Numbered(0x3A0, 2), true);
  queue.Push(Numbered(0x3A0, 3), true);
  // Four pushes leave two messages: each replacing 0x3A0 removed the one before it and went behind
  // 0x3B5.
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_EQ(queue.Take()->message.Number, 0x3B5);
  const auto move = queue.Take();
  EXPECT_EQ(move->message.LParam, 3u);
  EXPECT_FALSE(move->wakeAgain);
}

TEST(MessageQueue, PlainPostsAreNeverMerged) {
  win::MessageQueue queue;
  for (std::uint32_t i = 0; i < 5; ++i) {
    queue.Push(Numbered(0x3B5, i), false);
  }
  for (std::uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(queue.Take()->message.LParam, i);
  }
  EXPECT_FALSE(queue.Take());
}

}  // namespace
