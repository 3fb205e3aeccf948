/*
 * Keeps a table of menu records by handle beside the Qt widgets that show them. The records hold
 * the text, id and state that callers read and change, and ShowState carries the state over to the
 * actions. LoadMenu builds a bar with its popups and SetMenu ties it to a window; a chosen action
 * then finds that window by climbing from its menu to the bar, and posts WM_COMMAND there. Qt owns
 * the widgets, so the records only watch them, and a destroyed bar takes its records out of the
 * table.
 */
#include "platform/win/menu.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/win/window.h"
#include "platform/win/window_parts.h"

namespace win {
namespace {

// Answers for "no such item" where a state or an id is returned, since 0 is a valid answer there.
constexpr std::uint16_t kNoItem = 0xFFFF;
constexpr std::uint16_t kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// One line of a menu. The popup handle is 0 except for a popup entry; the action belongs to a Qt
// object, not to the entry.
struct MenuEntry {
  MenuItemTemplate::Kind kind;
  std::uint16_t id;
  std::string text;
  std::uint16_t flags;
  QAction* action;
  HMENU popup;
};

// Either bar or popup is set, never both. They are guarded pointers because Qt may delete the
// widget while the record is still in the table; Widget() is then null.
struct MenuObject {
  HMENU handle = 0;
  HMENU parent = 0;  // the menu a popup belongs to; 0 for a bar
  HWND window = 0;   // the window a bar is attached to
  QPointer<QMenuBar> bar;
  QPointer<QMenu> popup;
  std::vector<MenuEntry> items;

  QWidget* Widget() const {
    return bar ? static_cast<QWidget*>(bar.data()) : static_cast<QWidget*>(popup.data());
  }
};

// Menus live on the GUI thread only.
std::map<HMENU, std::unique_ptr<MenuObject>>& Menus() {
  // Each record has its own place on the heap, so a reference to a menu stays good while popups
  // are added to the table.
  static std::map<HMENU, std::unique_ptr<MenuObject>> menus;
  return menus;
}

MenuObject* Find(HMENU handle) {
  const auto found = Menus().find(handle);
  return found != Menus().end() ? found->second.get() : nullptr;
}

void Forget(HMENU handle) {
  MenuObject* menu = Find(handle);
  if (menu == nullptr) {
    return;
  }
  // Popups go first, while the list naming them still exists. Only records are dropped here;
  // deleting widgets is left to the caller or to Qt.
  for (const MenuEntry& item : menu->items) {
    if (item.popup != 0) {
      Forget(item.popup);
    }
  }
  Menus().erase(handle);
}

HMENU NewHandle() {
  // The first handle is 1, which leaves 0 to mean no menu.
  static HMENU last = 0;
  return ++last;
}

HWND WindowOf(HMENU handle) {
  // Only the bar knows its window, so a popup within a popup climbs two levels. The result is 0
  // for a bar not yet attached or a handle no longer in the table.
  for (MenuObject* menu = Find(handle); menu != nullptr; menu = Find(menu->parent)) {
    if (menu->parent == 0) {
      return menu->window;
    }
  }
  return 0;
}

// Qt shows a check mark only on checkable actions and toggles them when chosen; the menu keeps
// its own state and puts it back, so only the program changes check marks.
void ShowState(const MenuEntry& item) {
  if (item.action == nullptr) {
    return;
  }
  const bool checked = (item.flags & MF_CHECKED) != 0;
  item.action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
  // Checkable comes before checked, because QAction ignores a check mark while it is not
  // checkable.
  item.action->setCheckable(checked);
  item.action->setChecked(checked);
}

QAction* AddAction(MenuObject& menu, const std::string& text, std::uint16_t id) {
  QWidget* widget = menu.Widget();
  auto* action = new QAction(QString::fromStdString(text), widget);
  const HMENU handle = menu.handle;
  // The handler keeps the handle and id instead of pointers: the item list may move its entries as
  // it grows, and the menu may be gone by the time of the click. The item is looked up afresh.
  QObject::connect(action, &QAction::triggered, action, [handle, id] {
    if (MenuObject* m = Find(handle)) {
      for (const MenuEntry& item : m->items) {
        if (item.id == id) {
          ShowState(item);
        }
      }
    }
    PostMessage(WindowOf(handle), WM_COMMAND, id, 0);
  });
  widget->addAction(action);
  return action;
}

HMENU NewPopup(MenuObject& parent, const std::string& text);

void AddItems(MenuObject& menu, const std::vector<MenuItemTemplate>& items) {
  for (const MenuItemTemplate& entry : items) {
    switch (entry.ItemKind) {
      case MenuItemTemplate::Kind::Item:
        AppendMenu(menu.handle, entry.Flags, entry.Id, entry.Text);
        break;
      case MenuItemTemplate::Kind::Separator:
        AppendMenu(menu.handle, MF_SEPARATOR, 0, {});
        break;
      case MenuItemTemplate::Kind::Popup: {
        const HMENU popup = NewPopup(menu, entry.Text);
        AddItems(*Find(popup), entry.Items);
        // The nested call filled the popup's own list, so the last entry of this one is still the
        // popup that NewPopup added.
        MenuEntry& added = menu.items.back();
        added.flags = entry.Flags & kStateBits;
        ShowState(added);
        break;
      }
    }
  }
}

// The popup's place among the items of the menu it belongs to, or -1.
int PositionOf(HMENU popup) {
  const MenuObject* found = Find(popup);
  const MenuObject* parent = found != nullptr ? Find(found->parent) : nullptr;
  for (std::size_t i = 0; parent != nullptr && i < parent->items.size(); ++i) {
    if (parent->items[i].popup == popup) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Tells the window at once, so that what it changes is in the popup as it opens.
void TellAboutToOpen(HMENU popup) {
  const int position = PositionOf(popup);
  if (Window* window = WindowParts::Find(WindowOf(popup)); window != nullptr && position >= 0) {
    // WParam carries the popup's position in its parent menu and LParam the popup's handle. The
    // message is handled directly, not posted, as a posted one would arrive after the popup had
    // opened.
    Message message{WM_INITMENUPOPUP, static_cast<std::uint16_t>(position), popup, 0};
    window->HandleMessage(message);
  }
}

HMENU NewPopup(MenuObject& parent, const std::string& text) {
  auto popup = std::make_unique<MenuObject>();
  popup->handle = NewHandle();
  popup->parent = parent.handle;
  // As a child of the parent menu's widget, the popup is deleted together with it.
  popup->popup = new QMenu(QString::fromStdString(text), parent.Widget());
  QObject::connect(popup->popup.data(), &QMenu::aboutToShow, popup->popup.data(),
                   [handle = popup->handle] { TellAboutToOpen(handle); });
  QAction* action = popup->popup->menuAction();
  parent.Widget()->addAction(action);
  parent.items.push_back({MenuItemTemplate::Kind::Popup, 0, text, MF_POPUP, action, popup->handle});
  // Copied out first, because the record's pointer is empty once it has moved into the table.
  const HMENU handle = popup->handle;
  Menus()[handle] = std::move(popup);
  return handle;
}

// The item by command id in the menu or its popups, or by position.
MenuEntry* FindItem(HMENU handle, std::uint16_t item, std::uint16_t flags) {
  MenuObject* menu = Find(handle);
  if (menu == nullptr) {
    return nullptr;
  }
  // A position counts only in this menu, separators and popups included; the search by id below
  // goes down into popups. The pointer returned leads into the item list and holds only until
  // items are added or removed there.
  if ((flags & MF_BYPOSITION) != 0) {
    return item < menu->items.size() ? &menu->items[item] : nullptr;
  }
  for (MenuEntry& entry : menu->items) {
    // A popup entry is searched but never matches by itself, so its id of 0 cannot be taken for a
    // command.
    if (entry.popup != 0) {
      if (MenuEntry* inner = FindItem(entry.popup, item, flags)) {
        return inner;
      }
    } else if (entry.kind == MenuItemTemplate::Kind::Item && entry.id == item) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

HMENU LoadMenu(const MenuTemplate& menuTemplate) {
  auto bar = std::make_unique<MenuObject>();
  bar->handle = NewHandle();
  bar->bar = new QMenuBar();
  bar->bar->setNativeMenuBar(false);  // the bar stays in the window, as the program expects
  const HMENU handle = bar->handle;
  // However the bar is destroyed, with its window or otherwise, its records and those of its
  // popups go too. The handler needs only the handle.
  QObject::connect(bar->bar.data(), &QObject::destroyed, [handle] { Forget(handle); });
  MenuObject& made = *bar;
  // The record has to be in the table before the items are added, since AppendMenu finds the menu
  // by its handle.
  Menus()[handle] = std::move(bar);
  AddItems(made, menuTemplate.Items);
  return handle;
}

HMENU GetMenu(HWND window) {
  Window* target = WindowParts::Find(window);
  // The window may still hold the handle of a menu that has gone, so the handle is checked against
  // the table.
  return target != nullptr && Find(target->Parts().menu) != nullptr ? target->Parts().menu : 0;
}

bool SetMenu(HWND window, HMENU menu) {
  Window* target = WindowParts::Find(window);
  MenuObject* bar = Find(menu);
  if (target == nullptr || bar == nullptr || !bar->bar || target->Parts().widget.isNull()) {
    return false;
  }
  QWidget* widget = target->Parts().widget;
  // Skipped when the bar is already in this window, so that a repeated call only shows and redraws
  // it.
  if (bar->bar->parentWidget() != widget) {
    if (widget->layout() != nullptr) {
      widget->layout()->setMenuBar(bar->bar);
    } else {
      bar->bar->setParent(widget);
    }
  }
  bar->window = window;
  target->Parts().menu = menu;
  // Setting a new parent hides a widget in Qt, so the bar has to be shown explicitly.
  bar->bar->show();
  bar->bar->update();
  return true;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuObject* found = Find(menu);
  if (found == nullptr || position < 0 || position >= static_cast<int>(found->items.size())) {
    return 0;
  }
  // The entry's popup is already 0 for a command or a separator.
  return found->items[position].popup;
}

bool AppendMenu(HMENU menu, std::uint16_t flags, std::uint16_t id, const std::string& text) {
  MenuObject* found = Find(menu);
  if (found == nullptr || found->Widget() == nullptr) {
    return false;
  }
  if ((flags & MF_SEPARATOR) != 0) {
    QAction* separator = new QAction(found->Widget());
    separator->setSeparator(true);
    found->Widget()->addAction(separator);
    found->items.push_back({MenuItemTemplate::Kind::Separator, 0, {}, MF_SEPARATOR, separator, 0});
    return true;
  }
  QAction* action = AddAction(*found, text, id);
  // Only the state bits are stored; ShowState then applies them to the new action.
  found->items.push_back({MenuItemTemplate::Kind::Item, id, text,
                          static_cast<std::uint16_t>(flags & kStateBits), action, 0});
  ShowState(found->items.back());
  return true;
}

bool DeleteMenu(HMENU menu, std::uint16_t item, std::uint16_t flags) {
  MenuEntry* found = FindItem(menu, item, flags);
  if (found == nullptr) {
    return false;
  }
  // FindItem tells which entry but not which menu holds it, and an id may be found deep in a
  // popup. The owner is recognised by the entry's address, not by its id, which could occur twice.
  for (const auto& [handle, object] : Menus()) {
    auto& items = object->items;
    const auto entry =
        std::find_if(items.begin(), items.end(), [&](const MenuEntry& e) { return &e == found; });
    if (entry == items.end()) {
      continue;
    }
    const HMENU popup = entry->popup;
    if (popup != 0) {
      // The widget is deleted before Forget, which drops the record that leads to it. Nested
      // popups are its child widgets and go with it.
      delete Find(popup)->popup.data();  // its action with it
      Forget(popup);
    } else {
      delete entry->action;
    }
    // Last, since the popup handle and the action are read from the entry.
    items.erase(entry);
    return true;
  }
  return false;
}

std::uint16_t CheckMenuItem(HMENU menu, std::uint16_t item, std::uint16_t flags) {
  MenuEntry* found = FindItem(menu, item, flags);
  if (found == nullptr) {
    return kNoItem;
  }
  const std::uint16_t previous = found->flags & MF_CHECKED;
  // Only the check bit is exchanged: a grayed, unchecked item given MF_CHECKED becomes MF_GRAYED |
  // MF_CHECKED, and the call returns 0.
  found->flags = static_cast<std::uint16_t>((found->flags & ~MF_CHECKED) | (flags & MF_CHECKED));
  ShowState(*found);
  return previous;
}

std::uint16_t EnableMenuItem(HMENU menu, std::uint16_t item, std::uint16_t flags) {
  MenuEntry* found = FindItem(menu, item, flags);
  if (found == nullptr) {
    return kNoItem;
  }
  const std::uint16_t previous = found->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are cleared first, so flags with neither of them enable the item; its check mark
  // stays.
  found->flags = static_cast<std::uint16_t>((found->flags & ~(MF_GRAYED | MF_DISABLED)) |
                                            (flags & (MF_GRAYED | MF_DISABLED)));
  ShowState(*found);
  return previous;
}

int GetMenuItemCount(HMENU menu) {
  MenuObject* found = Find(menu);
  return found != nullptr ? static_cast<int>(found->items.size()) : -1;
}

std::uint16_t GetMenuItemID(HMENU menu, int position) {
  // Negative positions are refused before the cast to 16 bits, which would turn -65535 into 1, a
  // valid place.
  MenuEntry* found =
      position >= 0 ? FindItem(menu, static_cast<std::uint16_t>(position), MF_BYPOSITION) : nullptr;
  if (found == nullptr || found->popup != 0) {
    return kNoItem;
  }
  // A separator answers 0, which sets it apart from a popup or a missing item.
  return found->kind == MenuItemTemplate::Kind::Separator ? 0 : found->id;
}

std::string GetMenuString(HMENU menu, int position) {
  MenuEntry* found =
      position >= 0 ? FindItem(menu, static_cast<std::uint16_t>(position), MF_BYPOSITION) : nullptr;
  return found != nullptr ? found->text : std::string();
}

std::uint16_t GetMenuState(HMENU menu, std::uint16_t item, std::uint16_t flags) {
  MenuEntry* found = FindItem(menu, item, flags);
  return found != nullptr ? found->flags : kNoItem;
}

}  // namespace win

namespace win {

QAction* MenuItemAction(HMENU menu, std::uint16_t id) {
  // Searched by id, so the action of a popup itself is never returned, only that of a command.
  MenuEntry* found = FindItem(menu, id, MF_BYCOMMAND);
  return found != nullptr ? found->action : nullptr;
}

QWidget* MenuWidget(HMENU menu) {
  MenuObject* found = Find(menu);
  // The bar or the popup, whichever the handle stands for; null once Qt has deleted it.
  return found != nullptr ? found->Widget() : nullptr;
}

}  // namespace win
