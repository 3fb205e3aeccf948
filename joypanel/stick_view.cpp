/*
 * Draws a stick's position as a dot in a centred square. Show stores the sample and asks for a
 * repaint; paintEvent then gets the dot from DotCentre, which scales the position into Square.
 * Square is worked out from the widget's current size at each call, so a resize leaves nothing
 * stale.
 */
#include "joypanel/stick_view.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr double kTop = 65535.0;
constexpr double kDotRadius = 5.0;
constexpr int kMargin = 6;  // room for the dot at the edges

}  // namespace

StickView::StickView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void StickView::Show(const std::optional<mm::JoystickSample>& position) {
  if (position != position_) {
    position_ = position;
    update();
  }
}

std::optional<QPointF> StickView::DotCentre() const {
  if (!position_) {
    return std::nullopt;
  }
  const QRectF square = Square();
  // In a widget of 100 by 100 the square starts at 6 and is 88 wide, so x = 32768 lands at about
  // 50. Widget coordinates grow downwards, so y = 0 is the top edge.
  return QPointF(square.left() + position_->x / kTop * square.width(),
                 square.top() + position_->y / kTop * square.height());
}

QSize StickView::sizeHint() const {
  return {180, 180};
}

QSize StickView::minimumSizeHint() const {
  return {100, 100};
}

void StickView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF square = Square();
  painter.fillRect(square, palette().base());
  painter.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
  painter.drawLine(QPointF(square.center().x(), square.top()),
                   QPointF(square.center().x(), square.bottom()));
  painter.drawLine(QPointF(square.left(), square.center().y()),
                   QPointF(square.right(), square.center().y()));
  painter.setPen(QPen(palette().text().color(), 1));
  painter.drawRect(square);
  if (const auto dot = DotCentre()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().highlight());
    painter.drawEllipse(*dot, kDotRadius, kDotRadius);
  }
}

QRectF StickView::Square() const {
  // The shorter side less both margins, 180 by 100 giving 88; at least 1, so that a tiny widget
  // never yields a negative size.
  const int side = std::max(std::min(width(), height()) - 2 * kMargin, 1);
  return {(width() - side) / 2.0, (height() - side) / 2.0, static_cast<double>(side),
          static_cast<double>(side)};
}
