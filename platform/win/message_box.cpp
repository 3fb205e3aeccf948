#include "platform/win/message_box.h"

#include <QMessageBox>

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
  const MessageBoxCall call{owner, owner != 0 && IsWindow(owner), text, caption, style};
  if (Hook()) {
    return Hook()(call);
  }
  QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok, owner != 0 ? WindowWidget(owner) : nullptr);
  box.exec();
  return IDOK;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

}  // namespace win
