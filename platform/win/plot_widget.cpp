/*
 * Paints a plot from one stored PlotData. SetData keeps a copy and asks for a repaint; paintEvent
 * then maps the data through ToWidget, which scales plot coordinates into the inset PlotArea.
 * Painting runs from back to front: background, shaded spans, lines, marker and last the frame.
 */
#include "platform/win/plot_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace win {
namespace {

constexpr qreal kInset = 3;  // from the frame to the plot area, so the lines clear the frame
constexpr qreal kMarkerRadius = 3.5;

}  // namespace

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rect itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotWidget::SetData(const PlotData& data) {
  if (data == data_) {
    return;
  }
  data_ = data;
  update();
}

QRectF PlotWidget::PlotArea() const {
  return QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
}

QPointF PlotWidget::ToWidget(const PlotPoint& point) const {
  const QRectF area = PlotArea();
  const double width = data_.XMax - data_.XMin;
  const double height = data_.YMax - data_.YMin;
  // An empty range would divide by zero, so its points go to the left or bottom edge instead. With
  // XMin 0, XMax 10 and an area 100 wide, X 2.5 lands 25 from the left; y is subtracted from the
  // bottom because widget coordinates grow downwards.
  const double x = width != 0 ? (point.X - data_.XMin) / width : 0;
  const double y = height != 0 ? (point.Y - data_.YMin) / height : 0;
  return {area.left() + x * area.width(), area.bottom() - y * area.height()};
}

void PlotWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  const QRectF area = PlotArea();
  for (const PlotSpan& span : data_.Shaded) {
    const qreal from = ToWidget({span.From, data_.YMin}).x();
    const qreal to = ToWidget({span.To, data_.YMin}).x();
    // The ends are sorted because a reversed span, or an XMin above XMax, would otherwise give a
    // negative width.
    painter.fillRect(
        QRectF(QPointF(std::min(from, to), area.top()), QPointF(std::max(from, to), area.bottom())),
        palette().midlight());
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().text(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const std::vector<PlotPoint>& line : data_.Lines) {
    QPainterPath path;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const QPointF at = ToWidget(line[i]);
      i == 0 ? path.moveTo(at) : path.lineTo(at);
    }
    painter.drawPath(path);
  }
  if (data_.Marker) {
    painter.setPen(QPen(palette().base(), 1));
    painter.setBrush(palette().highlight());
    painter.drawEllipse(ToWidget(*data_.Marker), kMarkerRadius, kMarkerRadius);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);  // the style draws the frame with the painter as it is
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

}  // namespace win
