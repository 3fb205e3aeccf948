/*
 * Keeps a combo box in step with the settings. Show builds the items it wants, compares them with
 * those last put up and refills the box on a difference. A pick by the user goes out through
 * choose_ and leaves items_ and current_ alone; they follow at a later Show. items_ holds the
 * box's rows in the same order, so one index serves both.
 */
#include "joypanel/device_chooser.h"

#include <QAbstractItemView>
#include <map>

#include "joypanel/device_description.h"

DeviceChooser::DeviceChooser(Choose choose, QWidget* parent)
    : QComboBox(parent), choose_(std::move(choose)) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(16);
  // The activated signal comes from the user's picks, not from setCurrentIndex, so Show never asks
  // for a device itself. Picking the current row again asks for nothing.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < items_.size() && index != current_) {
      choose_(items_[static_cast<std::size_t>(index)].device);
    }
  });
}

void DeviceChooser::Show(const std::vector<mm::JoystickListing>& devices,
                         const std::optional<mm::JoystickIdentity>& chosen) {
  if (view()->isVisible()) {
    return;  // the user is choosing
  }
  std::vector<Item> items{{"Automatic", std::nullopt}};
  std::vector<mm::JoystickIdentity> listed;
  std::map<std::string, int> sameName;
  for (const mm::JoystickListing& device : devices) {
    const int place = ++sameName[device.identity.name];
    QString text = QString::fromStdString(device.identity.name);
    if (place > 1) {
      text += QString(" (%1)").arg(place);
    }
    items.push_back({text, device.identity});
    listed.push_back(device.identity);
  }
  int current = 0;
  if (chosen) {
    const int index = mm::IndexOfDevice(listed, *chosen);
    if (index >= 0) {
      // Row 0 is "Automatic", so the device at index 0 of listed is in row 1.
      current = index + 1;
    } else {
      items.push_back({QString::fromStdString(chosen->name) + " (not connected)", chosen});
      current = static_cast<int>(items.size()) - 1;
    }
  }
  if (items == items_ && current == current_) {
    return;
  }
  const QSignalBlocker quiet(this);
  clear();
  for (const Item& item : items) {
    addItem(item.text);
    if (item.device) {
      setItemData(count() - 1, DeviceDescription(*item.device), Qt::ToolTipRole);
    }
  }
  setItemData(0, "The virtual joysticks first, then the devices in the list's order",
              Qt::ToolTipRole);
  setCurrentIndex(current);
  items_ = std::move(items);
  current_ = current;
}
