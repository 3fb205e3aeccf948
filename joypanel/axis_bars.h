#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <array>

#include "platform/mm/joystick/joystick_sample.h"

// A joystick's further axes, Z, R, U and V, each a bar from 0 to 65535 and its number, shown for
// the axes the device has.
class AxisBars : public QWidget {
 public:
  // The parts' object names ("zBar", "zValue", ...) end in suffix.
  explicit AxisBars(const QString& suffix = "", QWidget* parent = nullptr);

  // How many axes the device has in all, X and Y among them.
  void SetAxes(int axes);
  // nullopt while there is no device: the bars show nothing.
  void Show(const std::optional<mm::JoystickSample>& state);

 private:
  struct Axis {
    QLabel* name;
    QProgressBar* bar;
    QLabel* value;
  };
  std::array<Axis, 4> axes_;
};
