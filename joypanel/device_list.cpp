/*
 * Shows the joysticks as top-level rows, with rows_ holding the data behind them in the same
 * order, so that a row's index finds its device. Show compares fresh rows with rows_ and, on a
 * difference, notes the selection, swaps the data, rebuilds the items and selects by id.
 * Activating a row only calls choose_; the marks change when a later Show brings other listings.
 */
#include "joypanel/device_list.h"

#include <QHeaderView>

#include "joypanel/device_description.h"

namespace {

// The order must match the header labels set in the constructor; kColumns stays last, as it is the
// number of columns.
enum Column { kMark, kName, kAxes, kButtons, kHats, kCalibration, kColumns };

}  // namespace

DeviceList::DeviceList(Choose choose, QWidget* parent)
    : QTreeWidget(parent), choose_(std::move(choose)) {
  setColumnCount(kColumns);
  setHeaderLabels({"", "Name", "Axes", "Buttons", "Hats", "Positions"});
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setAccessibleName("Connected joysticks");
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(kName, QHeaderView::Stretch);
  for (const int column : {kMark, kAxes, kButtons, kHats, kCalibration}) {
    header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // An item that is not found gives -1, which turns into the largest size_t and fails the range
    // check.
    const auto row = static_cast<std::size_t>(indexOfTopLevelItem(item));
    if (row < rows_.size()) {
      choose_(rows_[row].device);
    }
  });
}

void DeviceList::Show(const std::vector<mm::JoystickListing>& devices,
                      const mm::JoystickSettings& settings) {
  std::vector<Row> rows;
  for (const mm::JoystickListing& device : devices) {
    rows.push_back({device, settings.CalibrationOf(device.identity.guid).has_value()});
  }
  if (rows == rows_) {
    return;
  }
  // Must come before rows_ is replaced: Selected uses the current item's index in rows_, which
  // could mean another device in the new rows.
  const auto selected = Selected();
  rows_ = std::move(rows);
  Rebuild();
  // At the first filling rows_ was empty, so nothing is selected and -1 asks for joystick 1.
  SelectId(selected ? selected->id : -1);
}

std::optional<mm::JoystickListing> DeviceList::Selected() const {
  const auto row = static_cast<std::size_t>(indexOfTopLevelItem(currentItem()));
  if (currentItem() != nullptr && row < rows_.size()) {
    return rows_[row].device;
  }
  for (const Row& candidate : rows_) {
    if (candidate.device.joystick == 1) {
      return candidate.device;
    }
  }
  return std::nullopt;
}

void DeviceList::Rebuild() {
  clear();
  for (const Row& row : rows_) {
    // Giving the tree as parent appends the item as a row and makes the tree its owner; clear
    // deletes it at the next rebuild.
    auto* item = new QTreeWidgetItem(this);
    const int joystick = row.device.joystick;
    item->setText(kMark, joystick > 0 ? QString("Joystick %1").arg(joystick) : "");
    item->setText(kName, QString::fromStdString(row.device.identity.name));
    item->setText(kAxes, QString::number(row.device.axes));
    item->setText(kButtons, QString::number(row.device.buttons));
    item->setText(kHats, QString::number(row.device.hats));
    item->setText(kCalibration, row.calibrated ? "calibrated" : "raw");
    item->setToolTip(kName, DeviceDescription(row.device.identity));
    QFont font = item->font(kName);
    font.setBold(joystick > 0);
    for (int column = 0; column < kColumns; ++column) {
      item->setFont(column, font);
    }
  }
}

// The device selected before, else joystick 1, so that the keyboard has a row to start from.
void DeviceList::SelectId(int id) {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].device.id == id || (id < 0 && rows_[row].device.joystick == 1)) {
      setCurrentItem(topLevelItem(static_cast<int>(row)));
      return;
    }
  }
}
