#pragma once

#include <QWidget>
#include <cstdint>

// Four lamps, numbered 1 to 4, lit while joystick 1's first four buttons are pressed.
class ButtonLamps : public QWidget {
 public:
  static constexpr int kLamps = 4;

  explicit ButtonLamps(QWidget* parent = nullptr);

  // JOY_BUTTON1 to JOY_BUTTON4 state bits.
  void Show(std::uint16_t buttons);
  // button counts from 0.
  bool IsLit(int button) const { return (buttons_ >> button & 1) != 0; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint16_t buttons_ = 0;
};
