#include "platform/win/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace win {

// The average width is that of the letters of the alphabet, as dialog layouts are made for: the
// font's own average often counts narrow glyphs and leaves labels cut off.
DialogUnits DialogUnits::Of(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogUnits{letters, metrics.height()};
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  return QRect(X(x), Y(y), X(width), Y(height));
}

}  // namespace win
