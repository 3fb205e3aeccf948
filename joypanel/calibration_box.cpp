/*
 * Guides the user through calibrating joystick 1 in two steps, travel and then rest, and hands the
 * result to the callbacks in actions_. ShowDevice takes in the device's state and Feed its raw
 * samples, which reach recorder_ only while a step runs. The buttons move step_ through Begin,
 * Next, Save and Cancel, and the change itself is made in Enter. Update works out the widgets'
 * state from step_, recorder_, connected_ and calibrated_, so it must run after a change to one of
 * them.
 */
#include "joypanel/calibration_box.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Low enough that the casts of the field's value to std::uint16_t lose nothing.
constexpr int kMaxDeadZone = 32767;
constexpr int kDeadZoneStep = 100;

QPushButton* Button(const char* text, const char* objectName, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  // In a dialog, Qt would otherwise make this an auto-default button, which the Enter key can
  // press.
  button->setAutoDefault(false);
  return button;
}

// In the order of the sample's moreAxes and the recorder's MoreAxis, which are read with the same
// index.
constexpr const char* kMoreAxes[] = {"Z", "R", "U", "V"};

QString RangeText(const char* axis, const std::optional<CalibrationRecorder::Range>& range) {
  return range ? QString("%1 %2 to %3").arg(axis).arg(range->min).arg(range->max) : "";
}

// X and Y always, the further axes once they have travelled far enough to be calibrated.
QString RangesText(const CalibrationRecorder& recorder) {
  QString text = RangeText("X", recorder.X()) + "    " + RangeText("Y", recorder.Y());
  for (std::size_t axis = 0; axis < std::size(kMoreAxes); ++axis) {
    if (const auto range = recorder.MoreAxis(axis)) {
      text += "    " + RangeText(kMoreAxes[axis], range);
    }
  }
  return text;
}

// Where X and Y rest, and the further axes that will be calibrated.
QString RestText(const CalibrationRecorder& recorder, const mm::JoystickSample& rest) {
  QString text = QString("Rest: X %1, Y %2").arg(rest.x).arg(rest.y);
  for (std::size_t axis = 0; axis < std::size(kMoreAxes); ++axis) {
    if (recorder.MoreAxis(axis) && rest.moreAxes[axis]) {
      text += QString(", %1 %2").arg(kMoreAxes[axis]).arg(*rest.moreAxes[axis]);
    }
  }
  return text;
}

}  // namespace

CalibrationBox::CalibrationBox(Actions actions, QWidget* parent)
    : QGroupBox("Calibration", parent),
      actions_(std::move(actions)),
      instruction_(new QLabel(this)),
      recorded_(new QLabel(this)),
      calibrate_(Button("C&alibrate...", "calibrate", this)),  // Alt+C is the panel's Close
      next_(Button("&Next", "next", this)),
      save_(Button("&Save", "save", this)),
      cancel_(Button("Cancel", "cancel", this)),
      deadZone_(new QSpinBox(this)),
      reset_(Button("Reset to &raw", "resetToRaw", this)) {
  instruction_->setObjectName("instruction");
  instruction_->setWordWrap(true);
  recorded_->setObjectName("recorded");
  deadZone_->setObjectName("deadZone");
  deadZone_->setRange(0, kMaxDeadZone);
  deadZone_->setSingleStep(kDeadZoneStep);
  deadZone_->setKeyboardTracking(false);  // a value is kept once typed, not at every digit
  deadZone_->setToolTip("Around the rest position, in raw units: positions within it are 32768");

  auto* steps = new QHBoxLayout;
  for (QPushButton* button : {calibrate_, next_, save_, cancel_}) {
    steps->addWidget(button);
  }
  steps->addStretch();
  auto* deadZone = new QFormLayout;
  deadZone->addRow("&Dead zone:", deadZone_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(instruction_);
  layout->addWidget(recorded_);
  layout->addLayout(steps);
  layout->addLayout(deadZone);
  layout->addWidget(reset_, 0, Qt::AlignLeft);
  layout->addStretch();

  connect(calibrate_, &QPushButton::clicked, this, [this] { Begin(); });
  connect(next_, &QPushButton::clicked, this, [this] { Next(); });
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(reset_, &QPushButton::clicked, this, [this] { actions_.reset(); });
  connect(deadZone_, &QSpinBox::valueChanged, this, [this](int value) {
    // During a calibration the field waits for Save to read it, and without a calibration there is
    // nothing to keep a dead zone with, so neither case calls saveDeadZone.
    if (!Calibrating() && calibrated_) {
      actions_.saveDeadZone(static_cast<std::uint16_t>(value));
    }
  });
  Update();
}

void CalibrationBox::ShowDevice(bool connected,
                                const std::optional<mm::JoystickCalibration>& calibration) {
  // Both flags are set before Cancel, because the Update it leads to reads them.
  connected_ = connected;
  calibrated_ = calibration.has_value();
  if (!connected) {
    // Otherwise Begin would count the gone device's last position as travel of the next one.
    last_.reset();
    Cancel();
  }
  // Not while the user is at the field: the value being typed stays theirs.
  if (!Calibrating() && !deadZone_->hasFocus()) {
    // Without the blocker, setValue would emit valueChanged and the handler could save the shown
    // value straight back.
    const QSignalBlocker quiet(deadZone_);
    deadZone_->setValue(calibration ? calibration->deadZone : 0);
  }
  Update();
}

void CalibrationBox::Feed(const mm::JoystickSample& raw) {
  // Kept outside the steps too, as Begin starts from it.
  last_ = raw;
  if (step_ == Step::Travel) {
    recorder_.Travel(raw);
  } else if (step_ == Step::Rest) {
    recorder_.Rest(raw);
  } else {
    return;
  }
  ShowRecorded();
  Update();
}

// Where the stick is as the step begins is part of its travel already.
void CalibrationBox::Begin() {
  recorder_.Clear();
  if (last_) {
    recorder_.Travel(*last_);
  }
  Enter(Step::Travel);
}

void CalibrationBox::Next() {
  if (recorder_.HasTravel()) {
    Enter(Step::Rest);
  }
}

void CalibrationBox::Save() {
  // The dead zone comes from the field as it stands, so one set during the steps is saved with the
  // axes. Without a result the box stays in its step.
  const auto calibration = recorder_.Result(static_cast<std::uint16_t>(deadZone_->value()));
  if (calibration) {
    // The step ends before the callback runs, so a ShowDevice called from it finds step_ at None.
    Enter(Step::None);
    actions_.save(*calibration);
  }
}

void CalibrationBox::Cancel() {
  Enter(Step::None);
}

void CalibrationBox::Enter(Step step) {
  step_ = step;
  ShowRecorded();
  // Has to run before the focus moves, since it shows and enables the button. If Rest begins with
  // no rest position recorded, Save is still disabled and the focus is not set.
  Update();
  // The keyboard goes on from the step's own button.
  QPushButton* next = step == Step::Travel ? next_ : step == Step::Rest ? save_ : calibrate_;
  if (isVisible() && next->isEnabled()) {
    next->setFocus();
  }
}

// Shows the ranges during travel and the rest position once there is one. Otherwise the label is
// cleared, so nothing of an ended run stays on screen.
void CalibrationBox::ShowRecorded() {
  if (step_ == Step::Travel) {
    recorded_->setText(RangesText(recorder_));
  } else if (const auto rest = recorder_.RestPosition(); step_ == Step::Rest && rest) {
    recorded_->setText(RestText(recorder_, *rest));
  } else {
    recorded_->clear();
  }
}

void CalibrationBox::Update() {
  switch (step_) {
    case Step::None:
      instruction_->setText(connected_ ? calibrated_ ? "Joystick 1 is calibrated."
                                                     : "Joystick 1 reports raw positions."
                                       : "Connect a joystick to calibrate it.");
      break;
    case Step::Travel:
      instruction_->setText(
          recorder_.HasTravel()
              ? "Move the sticks and triggers around their full travel, then choose Next."
              : "Move the sticks and triggers around their full travel.");
      break;
    case Step::Rest:
      instruction_->setText("Let the sticks and triggers rest, then choose Save.");
      break;
  }
  // Calibrate, Next and Save take turns in one row, each visible in a single step; Cancel
  // accompanies the latter two.
  calibrate_->setVisible(step_ == Step::None);
  calibrate_->setEnabled(connected_);
  next_->setVisible(step_ == Step::Travel);
  next_->setEnabled(recorder_.HasTravel());
  save_->setVisible(step_ == Step::Rest);
  save_->setEnabled(recorder_.RestPosition().has_value());
  cancel_->setVisible(step_ != Step::None);
  // Open during a first calibration too, because Save takes its value; outside the steps it needs
  // a calibration to belong to.
  deadZone_->setEnabled(connected_ && (calibrated_ || Calibrating()));
  reset_->setEnabled(connected_ && calibrated_ && !Calibrating());
}
