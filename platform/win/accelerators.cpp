/*
 * Turns a window's accelerator table into QShortcut children of its widget, which hand their
 * message straight to the window's handler. The object name they share is the only record of the
 * table: a new call finds the former set by it and deletes it first. An empty table therefore just
 * clears the keys.
 */
#include "platform/win/accelerators.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "platform/win/qt_access.h"
#include "platform/win/window.h"
#include "platform/win/window_registry.h"

namespace win {
namespace {

constexpr const char* kAcceleratorName = "winAccelerator";

QList<QKeySequence> KeysOf(const Accelerator& accelerator) {
  QList<QKeySequence> keys;
  if (!accelerator.Keys.empty()) {
    keys << QKeySequence::fromString(QString::fromStdString(accelerator.Keys),
                                     QKeySequence::PortableText);
  }
  if (accelerator.Standard == StandardKey::Quit) {
    // The platform may bind several sequences or none, so one accelerator can make several
    // shortcuts.
    keys << QKeySequence::keyBindings(QKeySequence::Quit);
  }
  return keys;
}

}  // namespace

bool SetAccelerators(HWND window, const std::vector<Accelerator>& accelerators) {
  QWidget* widget = WindowWidget(window);
  if (widget == nullptr) {
    return false;
  }
  for (QShortcut* old : widget->findChildren<QShortcut*>(kAcceleratorName)) {
    delete old;
  }
  // Two shortcuts on one key in one window would both stay silent, as Qt finds them ambiguous.
  QList<QKeySequence> taken;
  for (const Accelerator& accelerator : accelerators) {
    for (const QKeySequence& keys : KeysOf(accelerator)) {
      // If "Ctrl+Q" is listed and Quit is also Ctrl+Q, the second is skipped.
      if (keys.isEmpty() || taken.contains(keys)) {
        continue;
      }
      taken << keys;
      auto* shortcut = new QShortcut(keys, widget);
      shortcut->setObjectName(kAcceleratorName);
      shortcut->setContext(Qt::WindowShortcut);
      QObject::connect(shortcut, &QShortcut::activated, widget,
                       [window, message = accelerator.Message, wParam = accelerator.WParam] {
                         // Looked up at each press, so the lambda holds no Window pointer that
                         // could dangle.
                         if (Window* found = FindWindow(window)) {
                           Message sent{message, wParam, 0, 0};
                           found->HandleMessage(sent);
                         }
                       });
    }
  }
  return true;
}

}  // namespace win
