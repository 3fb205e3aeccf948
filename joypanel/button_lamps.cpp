#include "joypanel/button_lamps.h"

#include <QPainter>

namespace {

constexpr int kDiameter = 22;
constexpr int kGap = 10;
const QColor kLit(40, 190, 70);

}  // namespace

ButtonLamps::ButtonLamps(QWidget* parent) : QWidget(parent) {
  setAccessibleName("Buttons 1 to 4");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ButtonLamps::Show(std::uint16_t buttons) {
  buttons = buttons & ((1 << kLamps) - 1);
  if (buttons != buttons_) {
    buttons_ = buttons;
    update();
  }
}

QSize ButtonLamps::sizeHint() const {
  return {kLamps * kDiameter + (kLamps - 1) * kGap + 2, kDiameter + 2};
}

void ButtonLamps::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int button = 0; button < kLamps; ++button) {
    const QRectF lamp(1 + button * (kDiameter + kGap), 1, kDiameter, kDiameter);
    painter.setPen(QPen(palette().text().color(), 1));
    painter.setBrush(IsLit(button) ? QBrush(kLit) : palette().button());
    painter.drawEllipse(lamp);
    painter.setPen(IsLit(button) ? Qt::white : palette().text().color());
    painter.drawText(lamp, Qt::AlignCenter, QString::number(button + 1));
  }
}
