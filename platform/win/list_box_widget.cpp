/*
 * Shows tabbed text as aligned columns by using a tree widget as a flat list. Fill splits a row at
 * its tabs into cells and Row joins the cells again.
 */
#include "platform/win/list_box_widget.h"

#include <QHeaderView>

namespace win {

ListBoxWidget::ListBoxWidget(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setColumnCount(1);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(true);
}

int ListBoxWidget::AddRow(const QString& text) {
  // Constructing the item with the tree as parent appends it as the last row and gives the tree
  // ownership.
  auto* item = new QTreeWidgetItem(this);
  Fill(item, text);
  return indexOfTopLevelItem(item);
}

void ListBoxWidget::SetRow(int index, const QString& text) {
  if (QTreeWidgetItem* item = topLevelItem(index)) {
    Fill(item, text);
  }
}

QString ListBoxWidget::Row(int index) const {
  const QTreeWidgetItem* item = topLevelItem(index);
  if (item == nullptr) {
    return {};
  }
  QStringList columns;
  for (int column = 0; column < item->columnCount(); ++column) {
    columns.append(item->text(column));
  }
  return columns.join('\t');
}

void ListBoxWidget::Fill(QTreeWidgetItem* item, const QString& text) {
  const QStringList columns = text.split('\t');
  // The column count only grows: a row with two tabs makes three columns for the whole list.
  if (columns.size() > columnCount()) {
    setColumnCount(static_cast<int>(columns.size()));
  }
  // Runs over the list's columns, not the text's, so cells left from a longer earlier text are
  // blanked.
  for (int column = 0; column < columnCount(); ++column) {
    item->setText(column, column < columns.size() ? columns[column] : QString());
  }
}

}  // namespace win
