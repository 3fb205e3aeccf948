/*
 * Checks a window's menu from two sides: through handle-based calls such as GetMenuState and
 * CheckMenuItem, and through the Qt actions and widgets that MenuItemAction and MenuWidget give
 * for the same handles. The fixture creates a TestWindow, whose menu comes from kTestMenu, and its
 * tests read, change and delete items from there. Chosen items and opening popups go the other
 * way, as messages that TestWindow records. The last test shows what a handle gives once its
 * window is destroyed.
 */
#include "platform/win/menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/win/qt_access.h"
#include "tests/platform/win/test_window.h"
#include "tests/qt/qt_wait.h"

namespace {

using namespace win;

class MenuTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use menu without
  // checking it again.
  void SetUp() override {
    ASSERT_TRUE(window.Create());
    menu = GetMenu(window.Handle());
    ASSERT_NE(menu, 0u);
  }
  TestWindow window;
  HMENU menu = 0;
};

TEST_F(MenuTest, IsBuiltFromItsTemplate) {
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuString(menu, 0), "&File");
  EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFF);  // a popup
  EXPECT_EQ(GetMenuItemID(menu, 1), 300);
  EXPECT_EQ(GetMenuItemID(menu, 2), 400);
  EXPECT_EQ(GetMenuState(menu, 400, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_FALSE(MenuItemAction(menu, 400)->isEnabled());
  EXPECT_TRUE(MenuItemAction(menu, 300)->isEnabled());

  const HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, 0u);
  // Position 1 holds a command and position 9 is past the end; both give 0, as there is no popup
  // to return.
  EXPECT_EQ(GetSubMenu(menu, 1), 0u);
  EXPECT_EQ(GetSubMenu(menu, 9), 0u);
  ASSERT_EQ(GetMenuItemCount(file), 2);
  EXPECT_EQ(GetMenuString(file, 0), "&New");
  EXPECT_EQ(GetMenuItemID(file, 1), 0);  // the separator
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
  // The bar is the window's own, inside it.
  auto* bar = qobject_cast<QMenuBar*>(MenuWidget(menu));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->window(), WindowWidget(window.Handle()));
  EXPECT_FALSE(bar->isNativeMenuBar());
}

TEST_F(MenuTest, AppendsItemsToAPopup) {
  const HMENU file = GetSubMenu(menu, 0);
  EXPECT_TRUE(AppendMenu(file, MF_STRING, 202, "Virtual port (Velvix)"));
  EXPECT_TRUE(AppendMenu(file, MF_STRING | MF_GRAYED, 203, "Synth"));
  ASSERT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuString(file, 2), "Virtual port (Velvix)");
  EXPECT_EQ(GetMenuItemID(file, 3), 203);
  EXPECT_FALSE(MenuItemAction(file, 203)->isEnabled());
  EXPECT_FALSE(AppendMenu(0, MF_STRING, 1, "nowhere"));
}

TEST_F(MenuTest, ChecksAndGraysByCommandAndReturnsThePreviousState) {
  const HMENU file = GetSubMenu(menu, 0);
  // By command, the popups are searched too, from the bar.
  EXPECT_EQ(CheckMenuItem(menu, 201, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  // The state returned is the one before the call, so this second check gives MF_CHECKED. It also
  // shows that the bar and the popup reach the same item.
  EXPECT_EQ(CheckMenuItem(file, 201, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
  EXPECT_TRUE(MenuItemAction(menu, 201)->isChecked());
  EXPECT_EQ(CheckMenuItem(file, 201, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_FALSE(MenuItemAction(menu, 201)->isChecked());
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), 0xFFFF);

  // The template starts Halt grayed and Go enabled, so each call returns the opposite of what it
  // sets.
  EXPECT_EQ(EnableMenuItem(menu, 400, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(menu, 300, MF_GRAYED), MF_ENABLED);
  EXPECT_TRUE(MenuItemAction(menu, 400)->isEnabled());
  EXPECT_FALSE(MenuItemAction(menu, 300)->isEnabled());
  EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), 0xFFFF);
  EXPECT_TRUE(SetMenu(window.Handle(), menu));  // attaching again keeps everything
  EXPECT_EQ(GetMenu(window.Handle()), menu);
  EXPECT_FALSE(MenuItemAction(menu, 300)->isEnabled());
}

TEST_F(MenuTest, AChosenItemIsACommandWithLongParameterZero) {
  MenuItemAction(menu, 300)->trigger();
  EXPECT_TRUE(window.Commands.empty());  // posted, not handled inside the menu
  ASSERT_TRUE(ProcessEventsUntil([&] { return !window.Commands.empty(); }));
  EXPECT_EQ(window.Commands, (std::vector<std::uint16_t>{300}));
}

TEST_F(MenuTest, ChoosingAnItemDoesNotChangeItsCheckMark) {
  CheckMenuItem(menu, 201, MF_CHECKED);
  QAction* item = MenuItemAction(menu, 201);
  // Qt flips a checkable action when it is triggered, so unless the mark is put back it would be
  // off here.
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(GetMenuState(menu, 201, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // An unchecked item shows no check box at all.
  AppendMenu(GetSubMenu(menu, 0), MF_STRING, 202, "Other");
  EXPECT_FALSE(MenuItemAction(menu, 202)->isCheckable());
}

// A popup filled as it opens: its window hears of it first and what it appends is in the popup
// that shows.
TEST_F(MenuTest, APopupAboutToOpenTellsItsWindowFirst) {
  const HMENU file = GetSubMenu(menu, 0);
  window.OnPopupOpening = [&] { AppendMenu(file, MF_STRING, 205, "Fresh\tCtrl+1"); };
  auto* popup = qobject_cast<QMenu*>(MenuWidget(file));
  ASSERT_NE(popup, nullptr);
  // No event loop runs between this call and the checks, so the window must get the message, and
  // its callback must append, before popup() returns.
  popup->popup(QPoint(0, 0));
  ASSERT_EQ(window.PopupsOpening.size(), 1u);
  EXPECT_EQ(window.PopupsOpening[0].LParam, file);
  EXPECT_EQ(window.PopupsOpening[0].WParam, 0);  // the bar's first
  ASSERT_EQ(popup->actions().size(), 3);
  EXPECT_EQ(popup->actions().back()->text(), "Fresh\tCtrl+1");
  popup->hide();
}

TEST_F(MenuTest, DeletesItemsByCommandOrPosition) {
  const HMENU file = GetSubMenu(menu, 0);
  AppendMenu(file, MF_STRING, 202, "Two");
  AppendMenu(file, MF_STRING, 203, "Three");
  // The popup holds New, the separator, Two and Three. Removing 202 leaves New, the separator and
  // Three; removing position 1 then leaves New and Three, so Three moves from position 3 to 1.
  EXPECT_TRUE(DeleteMenu(menu, 202, MF_BYCOMMAND));  // found in the popup from the bar
  EXPECT_TRUE(DeleteMenu(file, 1, MF_BYPOSITION));   // the separator
  EXPECT_FALSE(DeleteMenu(file, 202, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(file, 9, MF_BYPOSITION));
  ASSERT_EQ(GetMenuItemCount(file), 2);
  EXPECT_EQ(GetMenuString(file, 1), "Three");
  EXPECT_EQ(MenuItemAction(menu, 202), nullptr);
  EXPECT_EQ(qobject_cast<QMenu*>(MenuWidget(file))->actions().size(), 2);

  // The popup's own handle ends with it: its count becomes -1, and 203, which was inside, is no
  // longer found from the bar.
  EXPECT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));  // the popup, with its items
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemCount(file), -1);
  EXPECT_EQ(MenuItemAction(menu, 203), nullptr);
  EXPECT_EQ(qobject_cast<QMenuBar*>(MenuWidget(menu))->actions().size(), 2);
}

TEST(Menu, GoesWithItsWindow) {
  // Declared outside the block so that the bare handle can still be tried after the window's
  // destructor has run.
  HMENU menu = 0;
  {
    TestWindow window;
    ASSERT_TRUE(window.Create());
    menu = GetMenu(window.Handle());
    ASSERT_EQ(GetMenuItemCount(menu), 3);
  }
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_EQ(CheckMenuItem(menu, 201, MF_CHECKED), 0xFFFF);
}

}  // namespace
