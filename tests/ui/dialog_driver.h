#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>

// Drives a modal dialog as a user would: the steps run inside the dialog's own loop once it is
// up and active, and find its controls by id.
class DialogDriver {
 public:
  // Runs steps once a modal dialog is up. The watch ends with the returned timer, so a command
  // that opens no dialog leaves nothing behind.
  [[nodiscard]] static std::unique_ptr<QTimer> WhenUp(std::function<void(DialogDriver&)> steps) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, [watch, steps] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) {
        return;
      }
      watch->stop();
      dialog->activateWindow();
      if (!QTest::qWaitForWindowActive(dialog)) {
        ADD_FAILURE() << "the dialog never became the active window";
      }
      DialogDriver driver(dialog);
      steps(driver);
    });
    watch->start();
    return timer;
  }

  explicit DialogDriver(QDialog* dialog) : dialog_(dialog) {}

  QDialog* Dialog() const { return dialog_; }

  template <class T = QWidget>
  T* Control(int id) const {
    for (QWidget* child : dialog_->findChildren<QWidget*>()) {
      const QVariant value = child->property("winControlId");
      if (value.isValid() && value.toInt() == id) {
        return qobject_cast<T*>(child);
      }
    }
    return nullptr;
  }

  void Type(int id, const QString& keys) {
    Focus(id);
    QTest::keyClicks(Control(id), keys);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog_;
    QTest::keyClick(target, key, modifiers);
  }
  void Focus(int id) { Control(id)->setFocus(Qt::TabFocusReason); }
  void Click(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }
  int FocusedId() const {
    QWidget* focused = QApplication::focusWidget();
    const QVariant value = focused != nullptr ? focused->property("winControlId") : QVariant();
    return value.isValid() ? value.toInt() : -1;
  }
  bool IsOpen() const { return dialog_->isVisible(); }

 private:
  QDialog* dialog_;
};
