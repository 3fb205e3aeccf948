#pragma once

class QFont;
class QRect;

namespace win {

// Dialog units scale with the dialog's font: a horizontal unit is a quarter of the font's
// average character width (of the letters A to Z and a to z), a vertical unit an eighth of its
// height.
struct DialogUnits {
  int baseX;  // average character width, pixels
  int baseY;  // character height, pixels

  static DialogUnits Of(const QFont& font);
  int X(int units) const { return (units * baseX + 2) / 4; }
  int Y(int units) const { return (units * baseY + 4) / 8; }
  QRect Rect(int x, int y, int width, int height) const;
};

}  // namespace win
