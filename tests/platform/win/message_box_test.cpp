/*
 * Checks both ways a MessageBox call can go. With a hook set, the hook receives the call and its
 * result is returned; without one, a modal QMessageBox holds the caller until it is closed, so the
 * closing click has to be queued beforehand.
 */
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/platform/win/test_window.h"
#include "tests/qt/qt_wait.h"

namespace {

using namespace win;

TEST(MessageBox, AHookSeesTheBoxInsteadOfTheScreen) {
  std::vector<MessageBoxCall> calls;
  SetMessageBoxHook([&](const MessageBoxCall& call) {
    calls.push_back(call);
    return IDOK;
  });
  TestWindow window;
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(MessageBox(window.Handle(), "text", "caption", MB_ICONSTOP | MB_OK), IDOK);
  EXPECT_EQ(MessageBox(0, "Value is bad.", "Validator", MB_ICONEXCLAMATION), IDOK);
  // The hook refers to the local vector, so it must be gone before the test ends; the on-screen
  // test also needs it unset.
  SetMessageBoxHook(nullptr);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Owner, window.Handle());
  EXPECT_TRUE(calls[0].OwnerExists);
  EXPECT_EQ(calls[0].Text, "text");
  EXPECT_EQ(calls[0].Caption, "caption");
  // MB_ICONSTOP is 0x10 and MB_OK is 0, so together they are 0x10.
  EXPECT_EQ(calls[0].Style, 0x10);
  EXPECT_EQ(calls[1].Owner, 0u);
  EXPECT_FALSE(calls[1].OwnerExists);
}

TEST(MessageBox, OnScreenItReturnsWhenTheUserClosesIt) {
  TestWindow window;
  ASSERT_TRUE(window.Create());
  QString seenText;
  QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
  QWidget* seenParent = nullptr;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenText = box->text();
    seenIcon = box->icon();
    seenParent = box->parentWidget();
    // This click ends the modal loop and lets MessageBox return IDOK.
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MessageBox(window.Handle(), "The device is gone.", "midiOutOpen", MB_ICONSTOP), IDOK);
  EXPECT_EQ(seenText, "The device is gone.");
  EXPECT_EQ(seenIcon, QMessageBox::Critical);
  EXPECT_NE(seenParent, nullptr);
}

}  // namespace
