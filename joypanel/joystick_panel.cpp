#include "joypanel/joystick_panel.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/win/icon_access.h"
#include "ui/icon_resource.h"

namespace {

// Hot-plug shows within a quarter of a second; the stick moves at the pace of a screen.
constexpr int kDevicesMs = 250;
constexpr int kStateMs = 16;

}  // namespace

JoystickPanel::JoystickPanel(std::filesystem::path settingsPath, QWidget* parent)
    : QDialog(parent),
      settingsPath_(std::move(settingsPath)),
      devices_(new DeviceList([this](const mm::JoystickListing& device) { UseAsJoystick1(device); },
                              this)),
      unlisted_(new QLabel(this)),
      use_(new QPushButton("&Use as joystick 1", this)),
      joystick1View_(new Joystick1View(this)),
      calibrationBox_(new CalibrationBox(
          {.save =
               [this](const mm::JoystickCalibration& calibration) { SaveCalibration(calibration); },
           .saveDeadZone = [this](std::uint16_t deadZone) { SaveDeadZone(deadZone); },
           .reset = [this] { ResetToRaw(); }},
          this)) {
  // The whole title: the program sets no display name that the window system would add to it.
  setWindowTitle("Joystick Panel \u2014 Velvix");
  setWindowIcon(QPixmap::fromImage(win::IconImageToQImage(VelvixIcon().SixteenColour)));
  resize(620, 560);  // room for a long device name beside its numbers
  devices_->setObjectName("devices");
  unlisted_->setObjectName("unlistedVirtualJoystick");
  unlisted_->setWordWrap(true);
  unlisted_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  use_->setObjectName("useAsJoystick1");
  use_->setAutoDefault(false);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Enter belongs to the list (it chooses joystick 1) and to the button with the focus; only
  // Escape, Alt+C and the button itself close the panel.
  close->button(QDialogButtonBox::Close)->setText("&Close");
  close->button(QDialogButtonBox::Close)->setObjectName("close");
  close->button(QDialogButtonBox::Close)->setAutoDefault(false);
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(use_, &QPushButton::clicked, this, [this] {
    if (const auto device = devices_->Selected()) {
      UseAsJoystick1(*device);
    }
  });

  auto* lower = new QHBoxLayout;
  lower->addWidget(joystick1View_, 1);
  lower->addWidget(calibrationBox_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeDevices());
  layout->addLayout(lower, 1);
  layout->addWidget(close);

  connect(&devicesTimer_, &QTimer::timeout, this, [this] { RefreshDevices(); });
  connect(&stateTimer_, &QTimer::timeout, this, [this] { RefreshState(); });
  RefreshDevices();
  RefreshState();
  devices_->setFocus();
  devicesTimer_.start(kDevicesMs);
  stateTimer_.start(kStateMs);
}

QWidget* JoystickPanel::MakeDevices() {
  auto* group = new QGroupBox("Connected joysticks and gamepads", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(use_);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(devices_);
  layout->addWidget(unlisted_);
  layout->addLayout(buttons);
  devices_->setMinimumHeight(110);
  return group;
}

// The settings are read again each time, so that a change made elsewhere (another panel, an
// editor) shows too.
void JoystickPanel::RefreshDevices() {
  settings_ = mm::JoystickSettings::Read(settingsPath_);
  const std::vector<mm::JoystickListing> devices = directory_.List(settings_.Joystick1());
  devices_->Show(devices, settings_);
  const auto joystick1 = std::find_if(devices.begin(), devices.end(),
                                      [](const auto& device) { return device.joystick1; });
  const int before = joystick1_ ? joystick1_->id : -1;
  joystick1_ = joystick1 != devices.end() ? std::optional(*joystick1) : std::nullopt;
  if ((joystick1_ ? joystick1_->id : -1) != before) {
    calibrationBox_->Cancel();
  }
  calibration_ = joystick1_ ? settings_.CalibrationOf(joystick1_->identity.guid) : std::nullopt;
  joystick1View_->ShowDevice(joystick1_);
  calibrationBox_->ShowDevice(joystick1_.has_value(), calibration_);
  use_->setEnabled(!devices.empty());
  ShowUnlistedVirtualJoystick();
}

// Every line written to a FIFO reaches one reader alone, and they are for the Velvix that
// captures: the panel leaves the FIFO to it, and says so instead of showing nothing.
void JoystickPanel::ShowUnlistedVirtualJoystick() {
  const std::string fifo = mm::JoystickDirectory::UnlistedVirtualFifo();
  unlisted_->setVisible(!fifo.empty());
  unlisted_->setText(
      QString("The virtual joystick, VELVIX_VIRTUAL_JOYSTICK=%1, is not listed: it is a FIFO, "
              "and each line written to a FIFO reaches one reader only, the Velvix that "
              "captures it. Name a regular file to see it here too.")
          .arg(QString::fromStdString(fifo)));
}

void JoystickPanel::RefreshState() {
  if (!joystick1_) {
    return;
  }
  const auto raw = directory_.Read(joystick1_->id);
  if (!raw) {
    RefreshDevices();  // pulled out: another device may be joystick 1 now
    return;
  }
  calibrationBox_->Feed(*raw);
  if (calibration_ && !calibrationBox_->Calibrating()) {
    joystick1View_->ShowState(mm::Calibrated(*raw, *calibration_), "Calibrated positions");
  } else {
    joystick1View_->ShowState(*raw, calibrationBox_->Calibrating()
                                        ? "Raw positions, while calibrating"
                                        : "Raw positions");
  }
}

void JoystickPanel::UseAsJoystick1(const mm::JoystickListing& device) {
  mm::SaveJoystick1(settingsPath_, device.identity);
  RefreshDevices();
}

void JoystickPanel::SaveCalibration(const mm::JoystickCalibration& calibration) {
  if (joystick1_) {
    mm::SaveCalibration(settingsPath_, joystick1_->identity, calibration);
  }
  RefreshDevices();
}

void JoystickPanel::SaveDeadZone(std::uint16_t deadZone) {
  if (joystick1_) {
    mm::SaveDeadZone(settingsPath_, joystick1_->identity, deadZone);
  }
  RefreshDevices();
}

void JoystickPanel::ResetToRaw() {
  if (joystick1_) {
    mm::ResetCalibration(settingsPath_, joystick1_->identity);
  }
  RefreshDevices();
}
