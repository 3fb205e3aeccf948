#include "platform/win/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace win {

// No event is processed here, not even to hurry the cursor on: the work that follows must not
// find the program's handlers run in the middle of it. Qt hands the cursor to the window system
// at once (on X11 it flushes the request).
WaitCursor::WaitCursor() : shown_(qGuiApp != nullptr) {
  if (shown_) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

WaitCursor::~WaitCursor() {
  if (shown_) {
    QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace win
