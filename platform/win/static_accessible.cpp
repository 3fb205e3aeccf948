/*
 * Registers a factory with Qt's accessibility that wraps static widgets; the name is read from the
 * widget at each request.
 */
#include "platform/win/static_accessible.h"

#include "platform/win/static_widget.h"

namespace win {
namespace {

QAccessibleInterface* ForStaticWidget(const QString&, QObject* object) {
  auto* widget = dynamic_cast<StaticWidget*>(object);
  // Null leaves the object to Qt's other factories.
  return widget != nullptr ? new StaticAccessible(widget) : nullptr;
}

}  // namespace

StaticAccessible::StaticAccessible(StaticWidget* widget)
    : QAccessibleWidget(widget, QAccessible::StaticText) {}

QString StaticAccessible::text(QAccessible::Text which) const {
  if (which == QAccessible::Name) {
    return static_cast<const StaticWidget*>(widget())->Text();
  }
  return QAccessibleWidget::text(which);
}

void StaticAccessible::Install() {
  // The static's initializer runs once, so repeated calls install no second factory.
  static const bool installed = [] {
    QAccessible::installFactory(&ForStaticWidget);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace win
