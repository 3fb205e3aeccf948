/*
 * Runs the application inside the test's own process and lets a test body drive it through its
 * menus and read its labels and log. Run queues the body on a timer, so it executes within the
 * application's event loop. While the body runs, posted messages wait until it processes events,
 * which Choose, OpenMenu and WaitUntil do. Menu items are looked up afresh by their text on each
 * call, so a menu rebuilt in between does no harm.
 */
#include "tests/integration/running_velvix.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "platform/mm/midi/midi_synth_device.h"
#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "platform/win/static_widget.h"
#include "platform/win/window.h"
#include "tests/qt/qt_wait.h"

namespace {

// Means "not found"; FindItem also checks for it to decide whether to go on after searching a
// popup.
constexpr std::uint16_t kNoItem = 0xFFFF;

// The command id of the item with that text in menu or, one level down, in its popups.
std::uint16_t FindItem(win::HMENU menu, const std::string& itemText) {
  // Depth first, and the first match wins. A popup's own caption is not compared, so only items
  // that open no popup are found. The text must match whole, with its "&" and any tab and
  // shortcut, as in "Lead\tCtrl+2".
  for (int position = 0; position < win::GetMenuItemCount(menu); ++position) {
    if (const win::HMENU popup = win::GetSubMenu(menu, position); popup != 0) {
      if (const std::uint16_t id = FindItem(popup, itemText); id != kNoItem) {
        return id;
      }
    } else if (win::GetMenuString(menu, position) == itemText) {
      return win::GetMenuItemID(menu, position);
    }
  }
  return kNoItem;
}

// A missing control gives a text instead of a failure, so a failed comparison shows which id was
// absent.
std::string LabelText(win::HWND window, int id) {
  const auto* shown = dynamic_cast<win::StaticWidget*>(win::ControlWidget(window, id));
  return shown != nullptr ? shown->Text().toStdString() : "(no control " + std::to_string(id) + ")";
}

}  // namespace

RunningVelvix::RunningVelvix()
    : joystick_({.post = win::PostMessage,
                 .postReplacing = win::PostReplacing,
                 .notify = win::PostMessage}) {}

int RunningVelvix::Run(const std::function<void(RunningVelvix&)>& body) {
  // Capturing body by reference holds because the loop that calls it runs inside this function.
  // The window is checked afterwards because the body may have closed it.
  QTimer::singleShot(0, [this, &body] {
    body(*this);
    if (app_.MainWindow() != nullptr) {
      Widget()->close();
    }
  });
  const int status = app_.Run();
  profile_.Commit();  // as the program's main does once the loop has ended
  if (testing::Test::HasFailure() || std::getenv("VELVIX_TEST_SHOW_CALLS") != nullptr) {
    std::cerr << "Velvix's multimedia calls and message boxes:\n";
    for (const std::string& entry : log_.Entries()) {
      std::cerr << "  " << entry << "\n";
    }
  }
  return status;
}

// The cast is unchecked and the result dereferenced: call this only while the main window exists.
VelvixDlg& RunningVelvix::Dlg() const {
  return *static_cast<VelvixDlg*>(app_.MainWindow());
}

win::HWND RunningVelvix::Window() const {
  return app_.MainWindow() != nullptr ? app_.MainWindow()->Handle() : 0;
}

QWidget* RunningVelvix::Widget() const {
  return win::WindowWidget(Window());
}

std::uint16_t RunningVelvix::ItemId(const std::string& itemText) const {
  return FindItem(win::GetMenu(Window()), itemText);
}

// False means that the item is missing or disabled, and nothing was triggered.
bool RunningVelvix::Choose(const std::string& itemText) {
  QAction* action = win::MenuItemAction(win::GetMenu(Window()), ItemId(itemText));
  if (action == nullptr || !action->isEnabled()) {
    return false;
  }
  action->trigger();
  ProcessPendingEvents();  // the command is posted to the window
  return true;
}

bool RunningVelvix::OpenMenu(const std::string& popupText) {
  const win::HMENU bar = win::GetMenu(Window());
  for (int position = 0; position < win::GetMenuItemCount(bar); ++position) {
    auto* popup = qobject_cast<QMenu*>(win::MenuWidget(win::GetSubMenu(bar, position)));
    if (popup != nullptr && win::GetMenuString(bar, position) == popupText) {
      // popup() returns at once, where exec() would block until the menu closed. It emits
      // aboutToShow, so a menu filled on opening has its items before a later Choose.
      popup->popup(Widget()->mapToGlobal(QPoint(0, 0)));
      ProcessPendingEvents();
      popup->hide();
      return true;
    }
  }
  return false;
}

// A missing item also gives false, so false alone does not prove that the item is there and
// greyed.
bool RunningVelvix::IsEnabled(const std::string& itemText) const {
  const QAction* action = win::MenuItemAction(win::GetMenu(Window()), ItemId(itemText));
  return action != nullptr && action->isEnabled();
}

bool RunningVelvix::IsChecked(const std::string& itemText) const {
  const QAction* action = win::MenuItemAction(win::GetMenu(Window()), ItemId(itemText));
  return action != nullptr && action->isChecked();
}

std::vector<std::string> RunningVelvix::OutItems() const {
  // The first menu of the bar, taken by position; the result has one entry per position, so
  // indexes match the menu's.
  const win::HMENU out = win::GetSubMenu(win::GetMenu(Window()), 0);
  std::vector<std::string> texts;
  for (int position = 0; position < win::GetMenuItemCount(out); ++position) {
    texts.push_back(win::GetMenuString(out, position));
  }
  return texts;
}

std::string RunningVelvix::XShown() const {
  return LabelText(Window(), 101);
}

std::string RunningVelvix::YShown() const {
  return LabelText(Window(), 102);
}

bool RunningVelvix::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  return ProcessEventsUntil(condition, timeoutMs);
}

// Both labels are compared in the same check, so a moment when just one of them has changed does
// not count.
bool RunningVelvix::WaitUntilShown(const std::string& x, const std::string& y) {
  return WaitUntil([&] { return XShown() == x && YShown() == y; });
}

std::vector<std::string> RunningVelvix::LogSince(std::size_t from,
                                                 const std::string& prefix) const {
  // The search works on its own copy of the entries. A from at or past the end gives an empty
  // result.
  const std::vector<std::string> entries = log_.Entries();
  std::vector<std::string> found;
  for (std::size_t i = from; i < entries.size(); ++i) {
    // An entry shorter than the prefix simply differs, and an empty prefix matches every entry.
    if (entries[i].compare(0, prefix.size(), prefix) == 0) {
      found.push_back(entries[i]);
    }
  }
  return found;
}
