#pragma once

#include <QWidget>
#include <cstdint>

// A joystick's first hat (the D-pad): four arrows, Up, Right, Down and Left, each lit while that
// direction is pressed, two of them for a diagonal.
class HatView : public QWidget {
 public:
  explicit HatView(QWidget* parent = nullptr);

  // SDL's hat bits: 1 up, 2 right, 4 down, 8 left.
  void Show(std::uint8_t hat);
  std::uint8_t Shown() const { return hat_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint8_t hat_ = 0;
};
