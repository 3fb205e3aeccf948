/*
 * Runs a small modal dialog of radio buttons under Qt and checks how keys and clicks move the
 * choice and when the dialog writes to the record it was given. A test queues its user steps with
 * WhenUp before it calls Execute, because Execute returns only when the dialog is closed; the
 * steps therefore end with a key that closes it. What the steps see goes into local variables,
 * which are compared afterwards.
 */
#include "platform/win/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include "tests/qt/qt_wait.h"

namespace {

using namespace win;

constexpr std::uint32_t kRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;

// WS_GROUP on 11 opens a group that runs through 13; the one on 21 starts another. Button 12 is
// disabled to give the arrow keys something to skip.
const DialogTemplate kChoiceTemplate{
    "CHOICE",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    100,
    60,
    "",
    nullptr,
    "Choice",
    {
        {ControlClass::Button, 1, "&OK", 4, 40, 30, 14,
         WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {ControlClass::Button, 11, "One", 4, 4, 40, 10, kRadio | WS_GROUP | WS_TABSTOP},
        {ControlClass::Button, 12, "Two", 4, 14, 40, 10, kRadio | WS_DISABLED},
        {ControlClass::Button, 13, "Three", 4, 24, 40, 10, kRadio},
        {ControlClass::Button, 21, "Other", 50, 4, 40, 10, kRadio | WS_GROUP | WS_TABSTOP},
    }};

struct ChoiceContents {
  std::uint16_t Radio[4];
};

class ChoiceDialog : public Dialog {
 public:
  // Buttons and slots pair up by index, so 21 goes with Radio[3]. The dialog writes to the
  // caller's record, which must live until Execute returns.
  explicit ChoiceDialog(ChoiceContents& contents)
      : Dialog(nullptr, kChoiceTemplate), radios_{{this, 11}, {this, 12}, {this, 13}, {this, 21}} {
    for (int i = 0; i < 4; ++i) {
      TransferCheck(radios_[i], contents.Radio[i]);
    }
  }

 private:
  RadioButton radios_[4];
};

// Runs steps on the dialog once it is up.
void WhenUp(std::function<void(QWidget*)> steps) {
  // Fires once an event loop runs, here the one inside Execute. WhenUp has returned by then, hence
  // the copy of steps.
  QTimer::singleShot(0, [steps] {
    ASSERT_TRUE(ProcessEventsUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    QWidget* dialog = QApplication::activeModalWidget();
    dialog->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the key clicks would have
    // no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    steps(dialog);
  });
}

QRadioButton* Radio(QWidget* dialog, int id) {
  for (auto* radio : dialog->findChildren<QRadioButton*>()) {
    if (radio->property("winControlId").toInt() == id) {
      return radio;
    }
  }
  return nullptr;
}

TEST(Dialog, ArrowKeysGoRoundTheGroupPastDisabledButtonsAndChoose) {
  ChoiceContents contents{{1, 0, 0, 1}};
  std::vector<int> visited;
  WhenUp([&](QWidget* dialog) {
    Radio(dialog, 11)->setFocus();
    // Down skips 12 and lands on 13, Down again wraps to 11, and Up wraps back to 13.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
      QTest::keyClick(QApplication::focusWidget(), key);
      visited.push_back(QApplication::focusWidget()->property("winControlId").toInt());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  ChoiceDialog dialog(contents);
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(visited, (std::vector<int>{13, 11, 13}));
  // The groups are separate: the other group's choice stands.
  EXPECT_EQ(contents.Radio[0], 0);
  EXPECT_EQ(contents.Radio[2], 1);
  EXPECT_EQ(contents.Radio[3], 1);
}

TEST(Dialog, AGroupMayStartWithNoneChosenAndCancelLeavesTheRecord) {
  ChoiceContents contents{{0, 0, 0, 0}};
  bool noneChecked = false;
  WhenUp([&](QWidget* dialog) {
    noneChecked = !Radio(dialog, 11)->isChecked() && !Radio(dialog, 12)->isChecked() &&
                  !Radio(dialog, 13)->isChecked();
    // Button 13 is now chosen on the screen, so a zero in Radio[2] afterwards shows that Escape
    // dropped the change.
    QTest::mouseClick(Radio(dialog, 13), Qt::LeftButton);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  ChoiceDialog dialog(contents);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_TRUE(noneChecked);
  EXPECT_EQ(contents.Radio[2], 0);
}

}  // namespace
