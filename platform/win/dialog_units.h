#pragma once

class QFont;
class QRect;

namespace win {

// Dialog units scale with the dialog's font: a horizontal unit is a quarter of the font's
// average character width (of the letters A to Z and a to z), a vertical unit an eighth of its
// height. The average keeps its fraction of a pixel: rounded to whole pixels first, as integer
// arithmetic once did it, it loses up to an eighth of every width (7.4 px taken as 7), and a
// caption that fits the template's font is cut off in this one. Each coordinate is rounded once.
struct DialogUnits {
  int lettersWidth;  // of the 52 letters together, pixels: 52 times the average width
  int baseY;         // character height, pixels

  static DialogUnits Of(const QFont& font);
  int X(int units) const { return (units * lettersWidth + 104) / 208; }
  int Y(int units) const { return (units * baseY + 4) / 8; }
  QRect Rect(int x, int y, int width, int height) const;
};

}  // namespace win
