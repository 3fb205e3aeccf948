/*
 * Checks that key combinations set for a window arrive there as messages. Every test starts with a
 * new window, shown and active, gives it a list of accelerators and presses keys through QTest.
 * Commands are collected in window.Commands by their WParam, while WM_CLOSE ends up in the close
 * handler, which counts it in closes.
 */
#include "platform/win/accelerators.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/win/qt_access.h"
#include "tests/platform/win/test_window.h"
#include "tests/qt/qt_wait.h"

namespace {

class AcceleratorsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create());
    window.SetCloseHandler([this] { ++closes; });
    widget()->show();
    // Qt fires a window's shortcuts while that window is active, so key presses sent before
    // activation could be lost. A failed ASSERT here keeps the test body from running.
    QApplication::setActiveWindow(widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget()));
  }
  QWidget* widget() const { return win::WindowWidget(window.Handle()); }

  TestWindow window;
  int closes = 0;
};

// A key reaches the window as its message, wherever the focus is in it; a command comes as the
// menu's do.
TEST_F(AcceleratorsTest, AKeySendsItsMessageToTheWindow) {
  ASSERT_TRUE(
      win::SetAccelerators(window.Handle(), {{.Keys = "Ctrl+G", .WParam = 300},
                                             {.Keys = "Ctrl+Shift+H", .WParam = 400},
                                             {.Keys = "Ctrl+Q", .Message = win::WM_CLOSE}}));
  QTest::keyClick(widget(), Qt::Key_G, Qt::ControlModifier);
  // If the missing Shift were ignored, Commands would hold 400 twice.
  QTest::keyClick(widget(), Qt::Key_H, Qt::ControlModifier);  // not its keys
  QTest::keyClick(widget(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window.Commands, (std::vector<std::uint16_t>{300, 400}));
  EXPECT_EQ(closes, 0);
  QTest::keyClick(widget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(closes, 1) << "WM_CLOSE, as the close button gives it";
}

// The desktop's Quit key is mostly Ctrl+Q as well: named twice, the key still works, once.
TEST_F(AcceleratorsTest, AKeyNamedTwiceWorksOnceForTheFirst) {
  // Qt treats two enabled shortcuts on one key as ambiguous and activates neither in the normal
  // way, so duplicates must be dropped before they are registered. The first entry wins: 300, not
  // 400.
  ASSERT_TRUE(win::SetAccelerators(
      window.Handle(), {{.Keys = "Ctrl+Q", .Standard = win::StandardKey::Quit, .WParam = 300},
                        {.Keys = "Ctrl+Q", .WParam = 400}}));
  QTest::keyClick(widget(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(window.Commands, (std::vector<std::uint16_t>{300}));
  // The Quit bindings depend on the platform and may include Ctrl+Q itself. Commands is cleared
  // each time so that every binding must send 300 exactly once.
  for (const QKeySequence& quit : QKeySequence::keyBindings(QKeySequence::Quit)) {
    window.Commands.clear();
    QTest::keySequence(widget(), quit);
    EXPECT_EQ(window.Commands, (std::vector<std::uint16_t>{300})) << quit.toString().toStdString();
  }
}

TEST_F(AcceleratorsTest, NewAcceleratorsReplaceTheOldOnes) {
  ASSERT_TRUE(win::SetAccelerators(window.Handle(), {{.Keys = "Ctrl+G", .WParam = 300}}));
  ASSERT_TRUE(win::SetAccelerators(window.Handle(), {{.Keys = "Ctrl+J", .WParam = 400}}));
  QTest::keyClick(widget(), Qt::Key_G, Qt::ControlModifier);
  QTest::keyClick(widget(), Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(window.Commands, (std::vector<std::uint16_t>{400}));
  // A zero handle names no window, and the call reports that by returning false.
  EXPECT_FALSE(win::SetAccelerators(0, {{.Keys = "Ctrl+G", .WParam = 300}}));
}

// While a modal dialog is up, the keys are the dialog's: the window hears nothing.
TEST_F(AcceleratorsTest, AModalDialogOverTheWindowKeepsItsKeys) {
  ASSERT_TRUE(
      win::SetAccelerators(window.Handle(), {{.Keys = "Ctrl+Q", .Message = win::WM_CLOSE}}));
  QDialog dialog(widget());
  int dialogsOwn = 0;
  QShortcut own(QKeySequence("Ctrl+Q"), &dialog, [&] { ++dialogsOwn; });
  // exec() blocks in its own event loop, so the key press has to be queued beforehand; the timer
  // fires once that loop runs. Without reject() the loop would go on and the test would hang.
  QTimer::singleShot(0, [&] {
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Q, Qt::ControlModifier);
    dialog.reject();
  });
  dialog.exec();
  EXPECT_EQ(dialogsOwn, 1) << "the key was pressed, in the dialog";
  EXPECT_EQ(closes, 0);
}

}  // namespace
