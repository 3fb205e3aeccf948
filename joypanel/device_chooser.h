#pragma once

#include <QComboBox>
#include <functional>
#include <optional>
#include <vector>

#include "platform/mm/joystick/joystick_directory.h"
#include "platform/mm/joystick/panel/joystick_choice.h"

// The choice of a device for one joystick: "Automatic" (no choice: the driver's own order) or
// one of the connected devices, and the chosen device while it is not connected. Two devices of
// one name are told apart by their place among those of that name. Choosing an item asks for it
// at once; what is shown follows the settings, not the other way round.
class DeviceChooser : public QComboBox {
 public:
  using Choose = std::function<void(const std::optional<mm::JoystickIdentity>&)>;

  DeviceChooser(Choose choose, QWidget* parent = nullptr);

  // The connected devices and the joystick's choice; the items are rebuilt only when either
  // changed, and never while the list is open.
  void Show(const std::vector<mm::JoystickListing>& devices,
            const std::optional<mm::JoystickIdentity>& chosen);

 private:
  struct Item {
    QString text;
    std::optional<mm::JoystickIdentity> device;  // nullopt: "Automatic"
    bool operator==(const Item&) const = default;
  };

  const Choose choose_;
  std::vector<Item> items_;
  int current_ = -1;
};
