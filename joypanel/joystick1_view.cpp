#include "joypanel/joystick1_view.h"

#include <QGridLayout>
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
      lamps_(new ButtonLamps(this)) {
  stick_->setObjectName("stick");
  lamps_->setObjectName("lamps");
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
  layout->addWidget(stick_, 1);
  layout->addLayout(numbers);
  layout->addWidget(positions_);
  layout->addWidget(lamps_, 0, Qt::AlignHCenter);
  layout->addWidget(polling);
  ShowDevice(std::nullopt);
}

void Joystick1View::ShowDevice(const std::optional<std::string>& name) {
  name_->setText(name ? QString::fromStdString(*name) : "No joystick is connected.");
  if (!name) {
    ShowState(std::nullopt, "");
  }
}

void Joystick1View::ShowState(const std::optional<mm::JoystickSample>& state,
                              const QString& positions) {
  stick_->Show(state);
  x_->setText(state ? QString::number(state->x) : "-");
  y_->setText(state ? QString::number(state->y) : "-");
  positions_->setText(state ? positions : "");
  lamps_->Show(state ? state->buttons : 0);
}
