/*
 * Lays out the widgets that show one joystick and feeds them along two paths. ShowDevice sets what
 * depends on the device: its name, the number of axes and lamps, and whether the hat is visible.
 * ShowState passes one sample on to the stick, the numbers, the bars, the lamps and the hat. With
 * no device, ShowDevice calls ShowState itself to blank them, so a caller needs no second call.
 */
#include "joypanel/joystick1_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/mm/joystick/joystick_polling.h"

namespace {

QLabel* NamedLabel(const char* objectName, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

Joystick1View::Joystick1View(QWidget* parent)
    : QGroupBox("Joystick 1", parent),
      name_(NamedLabel("joystick1Name", this)),
      stick_(new StickView(this)),
      x_(NamedLabel("xValue", this)),
      y_(NamedLabel("yValue", this)),
      positions_(NamedLabel("positions", this)),
      axes_(new AxisBars(this)),
      lamps_(new ButtonLamps(this)),
      hat_(new HatView(this)) {
  stick_->setObjectName("stick");
  axes_->setObjectName("axes");
  lamps_->setObjectName("lamps");
  hat_->setObjectName("hat");
  auto* polling = new QLabel(QString("Polling period: %1 to %2 ms")
                                 .arg(mm::kJoystickPeriodMin)
                                 .arg(mm::kJoystickPeriodMax),
                             this);
  polling->setObjectName("polling");
  auto* numbers = new QGridLayout;
  numbers->addWidget(new QLabel("X:", this), 0, 0);
  numbers->addWidget(x_, 0, 1);
  numbers->addWidget(new QLabel("Y:", this), 1, 0);
  numbers->addWidget(y_, 1, 1);
  numbers->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(name_);
  // The only stretch factor in this column, so spare height goes to the stick view.
  layout->addWidget(stick_, 1);
  layout->addLayout(numbers);
  layout->addWidget(positions_);
  layout->addWidget(axes_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lamps_, 0, Qt::AlignVCenter);
  buttons->addWidget(hat_, 0, Qt::AlignVCenter);
  layout->addLayout(buttons);
  layout->addWidget(polling);
  // Comes last because it writes to the child widgets; it sets the look without a device until the
  // first call from outside.
  ShowDevice(std::nullopt);
}

void Joystick1View::ShowDevice(const std::optional<mm::JoystickListing>& device) {
  name_->setText(device ? QString::fromStdString(device->identity.name)
                        : "No joystick is connected.");
  // No device counts as 2 axes, the full set of lamps and a visible hat, while a device without
  // hats hides it.
  axes_->SetAxes(device ? device->axes : 2);
  lamps_->SetCount(device ? device->buttons : ButtonLamps::kMaxLamps);
  hat_->setVisible(!device || device->hats > 0);
  if (!device) {
    ShowState(std::nullopt, "");
  }
}

void Joystick1View::ShowState(const std::optional<mm::JoystickSample>& state,
                              const QString& positions) {
  stick_->Show(state);
  x_->setText(state ? QString::number(state->x) : "-");
  y_->setText(state ? QString::number(state->y) : "-");
  positions_->setText(state ? positions : "");
  axes_->Show(state);
  // Without a state, 0 stands for no button pressed, and below for no hat direction.
  lamps_->Show(state ? state->buttons : 0);
  hat_->Show(state ? state->hat : 0);
}
