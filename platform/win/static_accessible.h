#pragma once

#include <QAccessibleWidget>

namespace win {

class StaticWidget;

// What assistive technology reads of a static text control: static text whose name is the text
// the control shows now. It is asked for when a reader wants it, so a control whose text
// changes many times a second keeps no copy of it up to date.
class StaticAccessible : public QAccessibleWidget {
 public:
  explicit StaticAccessible(StaticWidget* widget);

  QString text(QAccessible::Text which) const override;

  // Makes Qt hand out a StaticAccessible for every StaticWidget; once is enough.
  static void Install();
};

}  // namespace win
