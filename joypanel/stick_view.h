#pragma once

#include <QWidget>
#include <optional>

#include "platform/mm/joystick/joystick_sample.h"

// A joystick's X and Y as a dot in a square: 0 at the left and the top, 65535 at the right and
// the bottom, the cross lines through the centre (32768).
class StickView : public QWidget {
 public:
  explicit StickView(QWidget* parent = nullptr);

  // nullopt while there is no device to show: the square stays empty.
  void Show(const std::optional<mm::JoystickSample>& position);
  const std::optional<mm::JoystickSample>& Position() const { return position_; }
  // Where the dot is drawn, in the widget's coordinates; nullopt when it is not drawn.
  std::optional<QPointF> DotCentre() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF Square() const;

  std::optional<mm::JoystickSample> position_;
};
