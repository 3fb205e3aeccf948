#pragma once

#include <QGroupBox>
#include <QLabel>
#include <optional>
#include <string>
#include <vector>

#include "joypanel/axis_bars.h"
#include "joypanel/button_lamps.h"
#include "joypanel/device_chooser.h"
#include "joypanel/hat_view.h"
#include "joypanel/stick_view.h"
#include "platform/mm/joystick/joystick_directory.h"
#include "platform/mm/joystick/joystick_sample.h"

// One joystick live, "Joystick 1" to "Joystick 4": the choice of its device, its name, X and Y
// as a dot and as numbers (0 to 65535 as the driver reports them), the further axes as bars, a
// lamp for each button and the hat. Only what the device has is shown.
//
// Joystick 1's parts keep the object names they always had ("stick", "xValue", "lamps", ...);
// those of joystick N add N ("stick2", "xValue2", ...), so that each is found by its name.
class JoystickView : public QGroupBox {
 public:
  // joystick: 1 to 4.
  JoystickView(int joystick, DeviceChooser::Choose choose, QWidget* parent = nullptr);

  // The connected devices and the joystick's choice, for the chooser; and the device that is the
  // joystick now, nullopt when none is.
  void ShowDevices(const std::vector<mm::JoystickListing>& devices,
                   const std::optional<mm::JoystickIdentity>& chosen,
                   const std::optional<mm::JoystickListing>& device);
  // The state to show, and a word on the kind of positions it holds.
  void ShowState(const std::optional<mm::JoystickSample>& state, const QString& positions);

 private:
  const int joystick_;
  DeviceChooser* chooser_;
  QLabel* name_;
  StickView* stick_;
  QLabel* x_;
  QLabel* y_;
  QLabel* positions_;
  AxisBars* axes_;
  ButtonLamps* lamps_;
  HatView* hat_;
};
