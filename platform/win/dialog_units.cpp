#include "platform/win/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace win {

DialogUnits DialogUnits::Of(const QFont& font) {
  const QFontMetrics metrics(font);
  return DialogUnits{metrics.averageCharWidth(), metrics.height()};
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  return QRect(X(x), Y(y), X(width), Y(height));
}

}  // namespace win
