/*
 * Makes a top-level window from a dialog template and shows it on request. Create settles the
 * window class first, because its icon goes on the widget, then builds the frame and a client area
 * with the controls, attaches the parts, hangs in the menu and ends with SetupWindow. Closing is
 * only a request here: the widget turns it into a WM_CLOSE message for the window.
 */
#include "platform/win/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/win/control_factory.h"
#include "platform/win/icon_access.h"
#include "platform/win/menu.h"
#include "platform/win/window_parts.h"

namespace win {
namespace {

// The top-level widget of a dialog window: its Close becomes WM_CLOSE for the window to decide.
class DialogWindowWidget : public QWidget {
 public:
  explicit DialogWindowWidget(Window& window) : window_(window) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the event keeps Qt from hiding the window, so the handling of WM_CLOSE alone
    // decides.
    event->ignore();
    Message close{WM_CLOSE, 0, 0, 0};
    window_.HandleMessage(close);
  }

 private:
  Window& window_;
};

Qt::WindowFlags FlagsOf(std::uint32_t style) {
  // CustomizeWindowHint drops Qt's default decorations, leaving only those the style bits below
  // ask for.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) != 0) {
    flags |= Qt::WindowTitleHint;
  }
  if ((style & WS_SYSMENU) != 0) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  if ((style & WS_MINIMIZEBOX) != 0) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  if ((style & WS_MAXIMIZEBOX) != 0) {
    flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate& resource) : resource_(resource) {}

DialogWindow::~DialogWindow() = default;

std::string DialogWindow::GetClassName() {
  return resource_.ClassName;
}

void DialogWindow::GetWindowClass(WndClass& wndClass) {
  wndClass.ClassName = GetClassName();
  wndClass.Icon = 0;
}

bool DialogWindow::Create() {
  if (Handle() != 0) {
    return true;
  }
  WndClass wndClass;
  // A class already registered under this name is used as it stands; GetWindowClass and its
  // overrides are then not asked.
  if (!GetClassInfo(GetClassName(), wndClass)) {
    GetWindowClass(wndClass);
    RegisterClass(wndClass);
  }

  auto* widget = new DialogWindowWidget(*this);
  widget->setWindowFlags(FlagsOf(resource_.Style));
  widget->setWindowTitle(QString::fromStdString(resource_.Caption));
  widget->setObjectName(QString::fromStdString(GetClassName()));
  if (wndClass.Icon != 0) {
    widget->setWindowIcon(IconOf(wndClass.Icon));
  }
  const DialogUnits units = DialogUnits::Of(widget->font());
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window follows the layout's size, so a menu bar adds its height to the window and takes
  // none from the client area.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // no resizing, no maximizing
  auto* client = new QWidget(widget);
  client->setFixedSize(units.X(resource_.Width), units.Y(resource_.Height));
  layout->addWidget(client);
  CreateControls(client, resource_.Controls, units);
  widget->move(units.X(resource_.X), units.Y(resource_.Y));

  // SetMenu finds the window by its handle and needs its widget, so the parts must exist first.
  Parts().Create(widget);
  if (resource_.Menu != nullptr) {
    SetMenu(Handle(), LoadMenu(*resource_.Menu));
  }
  SetupWindow();
  return true;
}

void DialogWindow::Show(int showState) {
  QWidget* widget = Parts().widget;
  if (widget == nullptr) {
    return;
  }
  switch (showState) {
    case SW_HIDE:
      widget->hide();
      break;
    case SW_SHOWMINIMIZED:
      widget->showMinimized();
      break;
    default:
      widget->show();
      break;
  }
}

}  // namespace win
