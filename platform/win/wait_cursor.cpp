#include "platform/win/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace win {

WaitCursor::WaitCursor() : shown_(qGuiApp != nullptr) {
  if (!shown_) {
    return;
  }
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // The event loop will not turn while the work runs, so the window system is told now.
  QGuiApplication::sync();
}

WaitCursor::~WaitCursor() {
  if (shown_) {
    QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace win
