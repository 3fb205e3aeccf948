/*
 * Paints four arrows and lights those whose bit is set in the value last passed to Show, which
 * requests a repaint only on a change.
 */
#include "joypanel/hat_view.h"

#include <QPainter>
#include <QPolygonF>

namespace {

constexpr int kSide = 66;
const QColor kLit(40, 190, 70);

}  // namespace

HatView::HatView(QWidget* parent) : QWidget(parent) {
  setAccessibleName("Hat");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HatView::Show(std::uint8_t hat) {
  hat &= 0xF;
  if (hat != hat_) {
    hat_ = hat;
    update();
  }
}

QSize HatView::sizeHint() const {
  return {kSide, kSide};
}

// Each arrow points out from the centre, turned a quarter further for each direction.
void HatView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kSide / 2.0, kSide / 2.0);
  const QPolygonF arrow({QPointF(-9, -10), QPointF(9, -10), QPointF(0, -30)});
  for (int direction = 0; direction < 4; ++direction) {
    // Bit 0 belongs to the unturned arrow, and each turn goes clockwise to the next bit: 3 lights
    // up and right, 9 up and left.
    const bool lit = (hat_ >> direction & 1) != 0;
    painter.setPen(QPen(palette().text().color(), 1));
    painter.setBrush(lit ? QBrush(kLit) : palette().button());
    painter.drawPolygon(arrow);
    painter.rotate(90);
  }
}
