#pragma once

#include <QTreeWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/mm/joystick/joystick_directory.h"
#include "platform/mm/joystick/panel/joystick_settings.h"

// The connected joysticks and gamepads, one row each: which joystick it is, if any, its name, its
// axes, buttons and hats, and whether it is calibrated. Activating a row (Enter or a double click)
// asks for it to become joystick 1.
class DeviceList : public QTreeWidget {
 public:
  using Choose = std::function<void(const mm::JoystickListing&)>;

  DeviceList(Choose choose, QWidget* parent = nullptr);

  // Shows the devices; the rows are rebuilt only when something in them changed, and the
  // selection stays on the same device.
  void Show(const std::vector<mm::JoystickListing>& devices, const mm::JoystickSettings& settings);
  // The selected device, or joystick 1 when none is selected.
  std::optional<mm::JoystickListing> Selected() const;

 private:
  struct Row {
    mm::JoystickListing device;
    bool calibrated = false;
    bool operator==(const Row&) const = default;
  };

  void Rebuild();
  void SelectId(int id);

  const Choose choose_;
  std::vector<Row> rows_;
};
