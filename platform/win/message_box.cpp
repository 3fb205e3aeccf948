#include "platform/win/message_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

#include "platform/win/modal_loops.h"
#include "platform/win/qt_access.h"
#include "platform/win/window.h"

namespace win {
namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

QMessageBox::Icon IconOf(std::uint16_t style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int MessageBox(HWND owner, const std::string& text, const std::string& caption,
               std::uint16_t style) {
  if (ModalLoopsEnded()) {
    // The program ends without anyone to click OK: the report goes where a log would.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fprintf(stderr, "%s: %s: %s\n", program.toLocal8Bit().constData(), caption.c_str(),
                 text.c_str());
    return IDOK;
  }
  const MessageBoxCall call{owner, owner != 0 && IsWindow(owner), text, caption, style};
  if (Hook()) {
    return Hook()(call);
  }
  // On the heap and guarded: a box is its owner's child, and goes with it whatever happens.
  const QPointer<QMessageBox> box =
      new QMessageBox(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                      QMessageBox::Ok, owner != 0 ? WindowWidget(owner) : nullptr);
  ExecModal(*box);
  delete box.data();
  return IDOK;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

}  // namespace win
