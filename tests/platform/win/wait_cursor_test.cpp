/*
 * Checks the override cursor that a WaitCursor sets for its scope, and that setting it does not
 * run the event loop. Qt keeps override cursors on a stack, so the tests look at the top of it
 * before, inside and after nested scopes.
 */
#include "platform/win/wait_cursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace {

bool Busy() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

TEST(WaitCursor, IsTheBusyCursorWhileItLivesAndGivesBackOnlyItsOwn) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));  // a cursor someone else set
  {
    const win::WaitCursor outer;
    EXPECT_TRUE(Busy());
    {
      const win::WaitCursor inner;
      EXPECT_TRUE(Busy());
    }
    EXPECT_TRUE(Busy()) << "the outer one still lives";
  }
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  // Takes the cross cursor off again, since the stack belongs to the application and would carry
  // over into later tests.
  QGuiApplication::restoreOverrideCursor();
}

TEST(WaitCursor, RunsNothingThatWaitsInTheEventQueue) {
  bool ran = false;
  // A zero timer fires as soon as events are processed, so it shows any hidden turn of the loop.
  QTimer::singleShot(0, [&] { ran = true; });
  {
    const win::WaitCursor busy;
    EXPECT_FALSE(ran) << "a handler ran in the middle of the work";
  }
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

}  // namespace
