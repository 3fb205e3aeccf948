#pragma once

#include <QWidget>
#include <cstdint>

// A lamp for each of a joystick's buttons that Velvix reads, named as Velvix names them (A, B,
// C, ... P), lit while pressed; eight to a row.
class ButtonLamps : public QWidget {
 public:
  static constexpr int kMaxLamps = 16;

  explicit ButtonLamps(QWidget* parent = nullptr);

  // How many buttons the device has (at most kMaxLamps are shown).
  void SetCount(int count);
  int Count() const { return count_; }
  // The first sixteen buttons' state bits, bit 0 for A.
  void Show(std::uint16_t buttons);
  // button counts from 0.
  bool IsLit(int button) const { return (buttons_ >> button & 1) != 0; }
  static QString Name(int button) { return QChar('A' + button); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF Lamp(int button) const;

  int count_ = 4;
  std::uint16_t buttons_ = 0;
};
