/*
 * Lays out one joystick's widgets and hands data on to them. ShowDevices fits the parts to the
 * device, with its number of axes and buttons and whether it has a hat, while ShowState fills them
 * with the values of a sample. Without a device ShowDevices blanks the values itself through
 * ShowState, so the caller need not send an empty state. The constructor ends on that same path,
 * which makes a new view start out blank.
 */
#include "joypanel/joystick_view.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The object name of a part of joystick's view.
QString PartName(const char* part, int joystick) {
  return joystick == 1 ? QString(part) : QString(part) + QString::number(joystick);
}

QLabel* NamedLabel(const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

JoystickView::JoystickView(int joystick, DeviceChooser::Choose choose, QWidget* parent)
    : QGroupBox(QString("Joystick %1").arg(joystick), parent),
      joystick_(joystick),
      chooser_(new DeviceChooser(std::move(choose), this)),
      name_(NamedLabel(QString("joystick%1Name").arg(joystick), this)),
      stick_(new StickView(this)),
      x_(NamedLabel(PartName("xValue", joystick), this)),
      y_(NamedLabel(PartName("yValue", joystick), this)),
      positions_(NamedLabel(PartName("positions", joystick), this)),
      axes_(new AxisBars(joystick == 1 ? "" : QString::number(joystick), this)),
      lamps_(new ButtonLamps(this)),
      hat_(new HatView(this)) {
  setObjectName(QString("joystick%1").arg(joystick));
  chooser_->setObjectName(QString("joystick%1Device").arg(joystick));
  chooser_->setAccessibleName(QString("Device for joystick %1").arg(joystick));
  stick_->setObjectName(PartName("stick", joystick));
  stick_->setAccessibleName(QString("Joystick %1 position").arg(joystick));
  axes_->setObjectName(PartName("axes", joystick));
  lamps_->setObjectName(PartName("lamps", joystick));
  hat_->setObjectName(PartName("hat", joystick));
  auto* device = new QFormLayout;
  // The digit after the ampersand is the shortcut: Alt+2 moves the focus to joystick 2's chooser,
  // which addRow makes the label's buddy.
  device->addRow(QString("Device &%1:").arg(joystick), chooser_);
  auto* numbers = new QGridLayout;
  numbers->addWidget(new QLabel("X:", this), 0, 0);
  numbers->addWidget(x_, 0, 1);
  numbers->addWidget(new QLabel("Y:", this), 1, 0);
  numbers->addWidget(y_, 1, 1);
  numbers->addWidget(positions_, 2, 0, 1, 2);
  numbers->setColumnStretch(1, 1);
  // The axes' numbers and bars beside the stick, so that four joysticks fit on a screen.
  auto* axes = new QVBoxLayout;
  axes->addLayout(numbers);
  axes->addWidget(axes_);
  axes->addStretch();
  auto* stick = new QHBoxLayout;
  // The stretches 2 and 3 share out the width: of 500 pixels the stick gets about 200 and the
  // numbers and bars about 300, as far as their minimum sizes allow.
  stick->addWidget(stick_, 2);
  stick->addLayout(axes, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lamps_, 0, Qt::AlignVCenter);
  buttons->addWidget(hat_, 0, Qt::AlignVCenter);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(device);
  layout->addWidget(name_);
  layout->addLayout(stick, 1);
  layout->addLayout(buttons);
  // Has to stay last, as it writes to the chooser, the labels and the other parts created above.
  ShowDevices({}, std::nullopt, std::nullopt);
}

void JoystickView::ShowDevices(const std::vector<mm::JoystickListing>& devices,
                               const std::optional<mm::JoystickIdentity>& chosen,
                               const std::optional<mm::JoystickListing>& device) {
  chooser_->Show(devices, chosen);
  name_->setText(device           ? QString::fromStdString(device->identity.name)
                 : joystick_ == 1 ? "No joystick is connected."
                                  : QString("No device is joystick %1.").arg(joystick_));
  // Without a device the view counts two axes, shows the full set of lamps and keeps the hat
  // visible, all unlit after the ShowState below.
  axes_->SetAxes(device ? device->axes : 2);
  lamps_->SetCount(device ? device->buttons : ButtonLamps::kMaxLamps);
  hat_->setVisible(!device || device->hats > 0);
  // With a device the values on display stay until the next sample, so a refresh of the device
  // list does not make them flicker to "-".
  if (!device) {
    ShowState(std::nullopt, "");
  }
}

void JoystickView::ShowState(const std::optional<mm::JoystickSample>& state,
                             const QString& positions) {
  stick_->Show(state);
  x_->setText(state ? QString::number(state->x) : "-");
  y_->setText(state ? QString::number(state->y) : "-");
  positions_->setText(state ? positions : "");
  axes_->Show(state);
  // Without a state, 0 stands for no button pressed and, in the next line, for a centred hat.
  lamps_->Show(state ? state->buttons : 0);
  hat_->Show(state ? state->hat : 0);
}
