#pragma once

#include <QGroupBox>
#include <QLabel>
#include <optional>
#include <string>

#include "joypanel/axis_bars.h"
#include "joypanel/button_lamps.h"
#include "joypanel/hat_view.h"
#include "joypanel/stick_view.h"
#include "platform/mm/joystick/joystick_directory.h"
#include "platform/mm/joystick/joystick_sample.h"

// Joystick 1 live: its name, X and Y as a dot and as numbers (0 to 65535 as the driver reports
// them), the further axes as bars, a lamp for each button, the hat, and the polling periods a
// capture may use. Only what the device has is shown.
class Joystick1View : public QGroupBox {
 public:
  explicit Joystick1View(QWidget* parent = nullptr);

  // The device, or nullopt when no joystick is connected.
  void ShowDevice(const std::optional<mm::JoystickListing>& device);
  // The state to show, and a word on the kind of positions it holds.
  void ShowState(const std::optional<mm::JoystickSample>& state, const QString& positions);

 private:
  QLabel* name_;
  StickView* stick_;
  QLabel* x_;
  QLabel* y_;
  QLabel* positions_;
  AxisBars* axes_;
  ButtonLamps* lamps_;
  HatView* hat_;
};
