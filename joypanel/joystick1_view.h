#pragma once

#include <QGroupBox>
#include <QLabel>
#include <optional>
#include <string>

#include "joypanel/button_lamps.h"
#include "joypanel/stick_view.h"
#include "platform/mm/joystick/joystick_sample.h"

// Joystick 1 live: its name, X and Y as a dot and as numbers (0 to 65535 as the driver reports
// them), the four button lamps, and the polling periods a capture may use.
class Joystick1View : public QGroupBox {
 public:
  explicit Joystick1View(QWidget* parent = nullptr);

  // The device's name, or nullopt when no joystick is connected.
  void ShowDevice(const std::optional<std::string>& name);
  // The state to show, and a word on the kind of positions it holds.
  void ShowState(const std::optional<mm::JoystickSample>& state, const QString& positions);

 private:
  QLabel* name_;
  StickView* stick_;
  QLabel* x_;
  QLabel* y_;
  QLabel* positions_;
  ButtonLamps* lamps_;
};
