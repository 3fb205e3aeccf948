/*
 * Passes list box calls on to the Qt widget bound to the control, which holds all the rows;
 * nothing is cached here. Without such a widget, changes do nothing and queries give -1, 0 or an
 * empty string.
 */
#include "platform/win/list_box.h"

#include "platform/win/list_box_widget.h"

#include <QSignalBlocker>

namespace win {
namespace {

// Null both for no widget and for one of another type, so callers need a single test.
ListBoxWidget* ListOf(QWidget* widget) {
  return dynamic_cast<ListBoxWidget*>(widget);
}

}  // namespace

int ListBox::AddString(const std::string& text) {
  ListBoxWidget* list = ListOf(Widget());
  return list != nullptr ? list->AddRow(QString::fromStdString(text)) : -1;
}

void ListBox::SetString(int index, const std::string& text) {
  if (ListBoxWidget* list = ListOf(Widget())) {
    list->SetRow(index, QString::fromStdString(text));
  }
}

std::string ListBox::GetString(int index) const {
  const ListBoxWidget* list = ListOf(Widget());
  return list != nullptr ? list->Row(index).toStdString() : std::string();
}

void ListBox::ClearList() {
  if (ListBoxWidget* list = ListOf(Widget())) {
    list->clear();
  }
}

int ListBox::GetCount() const {
  const ListBoxWidget* list = ListOf(Widget());
  return list != nullptr ? list->topLevelItemCount() : 0;
}

int ListBox::GetSelIndex() const {
  const ListBoxWidget* list = ListOf(Widget());
  if (list == nullptr || list->selectedItems().isEmpty()) {
    return -1;
  }
  return list->indexOfTopLevelItem(list->selectedItems().front());
}

void ListBox::SetSelIndex(int index) {
  ListBoxWidget* list = ListOf(Widget());
  if (list == nullptr) {
    return;
  }
  // The program's choice, not the user's: the list tells its window nothing of it.
  const QSignalBlocker quiet(list);
  // topLevelItem gives null for -1 and for an index past the end; either way the old selection is
  // cleared and nothing replaces it.
  QTreeWidgetItem* item = list->topLevelItem(index);
  list->clearSelection();
  if (item != nullptr) {
    // The current item, where the keyboard goes on from, is set along with the selection.
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
  }
}

}  // namespace win
