#pragma once

// Menus: a menu bar built from a template, its popups and items, addressed by handle and by
// command id. A chosen item reaches the menu's window as WM_COMMAND with the item's id in WParam
// and 0 in LParam; a popup about to open, as WM_INITMENUPOPUP first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace win {

struct MenuItemTemplate {
  enum class Kind { Item, Separator, Popup };
  Kind ItemKind = Kind::Item;
  std::string Text;
  std::uint16_t Id = 0;
  std::uint16_t Flags = MF_STRING;      // MF_GRAYED, MF_CHECKED
  std::vector<MenuItemTemplate> Items;  // of a popup
};

// A menu bar: its items in order. Items of the bar itself may be commands or popups.
struct MenuTemplate {
  std::uint16_t ResourceId = 0;
  std::vector<MenuItemTemplate> Items;
};

inline MenuItemTemplate MenuItem(std::string text, std::uint16_t id,
                                 std::uint16_t flags = MF_STRING) {
  return {MenuItemTemplate::Kind::Item, std::move(text), id, flags, {}};
}
inline MenuItemTemplate MenuSeparator() {
  return {MenuItemTemplate::Kind::Separator, {}, 0, 0, {}};
}
inline MenuItemTemplate MenuPopup(std::string text, std::vector<MenuItemTemplate> items) {
  return {MenuItemTemplate::Kind::Popup, std::move(text), 0, MF_POPUP, std::move(items)};
}

// A new menu bar made from the template; it belongs to no window until SetMenu.
HMENU LoadMenu(const MenuTemplate& menuTemplate);

// The menu bar of a window, or 0.
HMENU GetMenu(HWND window);

// Attaches a menu bar to a window (again, to redraw it); false when either does not exist.
bool SetMenu(HWND window, HMENU menu);

// The popup at a position of a menu, or 0 when the item there is no popup.
HMENU GetSubMenu(HMENU menu, int position);

// Appends an item (MF_STRING, optionally MF_GRAYED or MF_CHECKED) or a separator (MF_SEPARATOR).
// A tab in the text starts what the item shows right-aligned, such as its accelerator's keys.
bool AppendMenu(HMENU menu, std::uint16_t flags, std::uint16_t id, const std::string& text);

// Removes an item or separator, by command id (in the menu and its popups) or by position
// (MF_BYPOSITION), a popup with all of its items; false when there is no such item.
bool DeleteMenu(HMENU menu, std::uint16_t item, std::uint16_t flags);

// Checks or unchecks an item, found by command id (in the menu and its popups) or by position
// (MF_BYPOSITION). Returns the item's previous state, MF_CHECKED or MF_UNCHECKED, or 0xFFFF when
// there is no such item.
std::uint16_t CheckMenuItem(HMENU menu, std::uint16_t item, std::uint16_t flags);

// Enables (MF_ENABLED), grays (MF_GRAYED) or disables (MF_DISABLED) an item. Returns its previous
// state, or 0xFFFF when there is no such item.
std::uint16_t EnableMenuItem(HMENU menu, std::uint16_t item, std::uint16_t flags);

// How many items a menu has, and what an item by position is; for callers that look at a menu.
// For tests only.
int GetMenuItemCount(HMENU menu);
std::uint16_t GetMenuItemID(HMENU menu, int position);  // 0xFFFF for a popup or none
std::string GetMenuString(HMENU menu, int position);
std::uint16_t GetMenuState(HMENU menu, std::uint16_t item, std::uint16_t flags);  // MF_* bits

}  // namespace win
