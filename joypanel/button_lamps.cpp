/*
 * Keeps a lamp count and a mask of pressed buttons and paints from these two. SetCount and Show
 * ask for a repaint only on a change, and sizeHint and Lamp use the same grid measures.
 */
#include "joypanel/button_lamps.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kDiameter = 22;
constexpr int kGap = 10;
constexpr int kPerRow = 8;
const QColor kLit(40, 190, 70);

}  // namespace

ButtonLamps::ButtonLamps(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  SetCount(count_);
}

void ButtonLamps::SetCount(int count) {
  count = std::clamp(count, 0, kMaxLamps);
  // The constructor passes the count already held; the empty name lets that first call through to
  // set it.
  if (count == count_ && !accessibleName().isEmpty()) {
    return;
  }
  count_ = count;
  setAccessibleName(count_ > 0 ? "Buttons A to " + Name(count_ - 1) : "No buttons");
  updateGeometry();
  update();
}

void ButtonLamps::Show(std::uint16_t buttons) {
  // Bits past the last lamp are dropped, so they cause no repaint: 4 lamps give the mask 0xf.
  buttons = count_ < 16 ? buttons & ((1u << count_) - 1) : buttons;
  if (buttons != buttons_) {
    buttons_ = buttons;
    update();
  }
}

QSize ButtonLamps::sizeHint() const {
  // No buttons still take one lamp's room; 12 take 8 columns and 2 rows, 248 by 56.
  const int columns = std::clamp(count_, 1, kPerRow);
  const int rows = std::max((count_ + kPerRow - 1) / kPerRow, 1);
  return {columns * kDiameter + (columns - 1) * kGap + 2, rows * kDiameter + (rows - 1) * kGap + 2};
}

QRectF ButtonLamps::Lamp(int button) const {
  // The inset of 1 leaves room for the outline. Button 9 is in column 1 of row 1, at 33, 33.
  return {1.0 + button % kPerRow * (kDiameter + kGap), 1.0 + button / kPerRow * (kDiameter + kGap),
          kDiameter, kDiameter};
}

void ButtonLamps::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int button = 0; button < count_; ++button) {
    painter.setPen(QPen(palette().text().color(), 1));
    painter.setBrush(IsLit(button) ? QBrush(kLit) : palette().button());
    painter.drawEllipse(Lamp(button));
    painter.setPen(IsLit(button) ? Qt::white : palette().text().color());
    painter.drawText(Lamp(button), Qt::AlignCenter, Name(button));
  }
}
