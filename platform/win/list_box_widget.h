#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace win {

// The Qt side of a list box: a list of rows whose text is split into columns at its tabs, with
// no header, no tree lines and whole rows selected.
class ListBoxWidget : public QTreeWidget {
 public:
  explicit ListBoxWidget(QWidget* parent);

  int AddRow(const QString& text);
  void SetRow(int index, const QString& text);
  QString Row(int index) const;

 private:
  void Fill(QTreeWidgetItem* item, const QString& text);
};

}  // namespace win
