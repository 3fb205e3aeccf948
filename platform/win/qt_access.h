#pragma once

// The Qt objects behind windows and menus, for platform code and for tests that drive or look
// at the real widgets. The program itself never includes this.

#include <cstdint>

#include "platform/win/win_types.h"

class QAction;
class QWidget;

namespace win {

QWidget* WindowWidget(HWND window);  // the window's top-level widget

// For tests only.
QWidget* ControlWidget(HWND window, int id);            // a control of the window by id
QAction* MenuItemAction(HMENU menu, std::uint16_t id);  // a menu item by command id
QWidget* MenuWidget(HMENU menu);                        // the QMenuBar or QMenu of a menu

}  // namespace win
