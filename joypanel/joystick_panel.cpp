#include "joypanel/joystick_panel.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/mm/joystick/joystick_schedule.h"
#include "platform/win/icon_access.h"
#include "ui/icon_resource.h"

namespace {

// Hot-plug shows within a quarter of a second; the sticks move at the pace of a screen.
constexpr int kDevicesMs = 250;
constexpr int kStateMs = 16;

}  // namespace

JoystickPanel::JoystickPanel(std::filesystem::path settingsPath, QWidget* parent)
    : QDialog(parent),
      settingsPath_(std::move(settingsPath)),
      devices_(new DeviceList(
          [this](const mm::JoystickListing& device) { Choose(JOYSTICKID1, device.identity); },
          this)),
      unlisted_(new QLabel(this)),
      use_(new QPushButton("&Use as joystick 1", this)),
      calibrationBox_(new CalibrationBox(
          {.save =
               [this](const mm::JoystickCalibration& calibration) { SaveCalibration(calibration); },
           .saveDeadZone = [this](std::uint16_t deadZone) { SaveDeadZone(deadZone); },
           .reset = [this] { ResetToRaw(); }},
          this)) {
  // The whole title: the program sets no display name that the window system would add to it.
  setWindowTitle("Joystick Panel \u2014 Velvix");
  setWindowIcon(QPixmap::fromImage(win::IconImageToQImage(VelvixIcon().SixteenColour)));
  resize(960, 820);  // room for four joysticks and a long device name beside its numbers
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
      Choose(JOYSTICKID1, device->identity);
    }
  });
  auto* polling = new QLabel(QString("Polling period: %1 to %2 ms")
                                 .arg(mm::kJoystickPeriodMin)
                                 .arg(mm::kJoystickPeriodMax),
                             this);
  polling->setObjectName("polling");

  auto* lower = new QHBoxLayout;
  lower->addWidget(polling);
  lower->addWidget(close, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeDevices());
  layout->addLayout(MakeJoysticks(), 1);
  layout->addLayout(lower);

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
  devices_->setMinimumHeight(96);  // a header and four rows
  return group;
}

// The four joysticks two by two, joystick 1's calibration beside them.
QLayout* JoystickPanel::MakeJoysticks() {
  auto* grid = new QGridLayout;
  for (std::size_t joyId = 0; joyId < views_.size(); ++joyId) {
    views_[joyId] = new JoystickView(
        static_cast<int>(joyId) + 1,
        [this, joyId](const std::optional<mm::JoystickIdentity>& device) { Choose(joyId, device); },
        this);
    const int place = static_cast<int>(joyId);
    grid->addWidget(views_[joyId], place / 2, place % 2);
  }
  grid->addWidget(calibrationBox_, 0, 2, 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return grid;
}

// The settings are read again each time, so that a change made elsewhere (another panel, an
// editor) shows too.
void JoystickPanel::RefreshDevices() {
  settings_ = mm::JoystickSettings::Read(settingsPath_);
  const mm::JoystickChoices choices = settings_.Choices();
  const std::vector<mm::JoystickListing> devices = directory_.List(choices);
  devices_->Show(devices, settings_);
  for (std::size_t joyId = 0; joyId < shown_.size(); ++joyId) {
    const auto device = std::find_if(devices.begin(), devices.end(), [&](const auto& listed) {
      return listed.joystick == static_cast<int>(joyId) + 1;
    });
    Shown& shown = shown_[joyId];
    const int before = shown.device ? shown.device->id : -1;
    shown.device = device != devices.end() ? std::optional(*device) : std::nullopt;
    if (joyId == JOYSTICKID1 && (shown.device ? shown.device->id : -1) != before) {
      calibrationBox_->Cancel();
    }
    shown.calibration =
        shown.device ? settings_.CalibrationOf(shown.device->identity.guid) : std::nullopt;
    views_[joyId]->ShowDevices(devices, choices[joyId], shown.device);
  }
  calibrationBox_->ShowDevice(shown_[JOYSTICKID1].device.has_value(),
                              shown_[JOYSTICKID1].calibration);
  use_->setEnabled(!devices.empty());
  ShowUnlistedVirtualJoystick();
}

// Every line written to a FIFO reaches one reader alone, and they are for the Velvix that
// captures: the panel leaves the FIFO to it, and says so instead of showing nothing.
void JoystickPanel::ShowUnlistedVirtualJoystick() {
  const std::vector<std::string> fifos = mm::JoystickDirectory::UnlistedVirtualFifos();
  QStringList paths;
  for (const std::string& fifo : fifos) {
    paths << QString::fromStdString(fifo);
  }
  unlisted_->setVisible(!fifos.empty());
  unlisted_->setText(
      fifos.size() == 1
          ? QString("The virtual joystick, VELVIX_VIRTUAL_JOYSTICK=%1, is not listed: it is a "
                    "FIFO, and each line written to a FIFO reaches one reader only, the Velvix "
                    "that captures it. Name a regular file to see it here too.")
                .arg(paths.front())
          : QString("The virtual joysticks of VELVIX_VIRTUAL_JOYSTICK on %1 are not listed: they "
                    "are FIFOs, and each line written to a FIFO reaches one reader only, the "
                    "Velvix that captures it. Name regular files to see them here too.")
                .arg(paths.join(", ")));
}

// Every joystick's device is read in one go; joystick 1's samples also feed its calibration.
void JoystickPanel::RefreshState() {
  std::vector<int> ids;
  for (const Shown& shown : shown_) {
    ids.push_back(shown.device ? shown.device->id : -1);
  }
  const std::vector<std::optional<mm::JoystickSample>> raw = directory_.Read(ids);
  for (std::size_t joyId = 0; joyId < shown_.size(); ++joyId) {
    const Shown& shown = shown_[joyId];
    if (!shown.device) {
      continue;
    }
    if (!raw[joyId]) {
      RefreshDevices();  // pulled out: another device may be this joystick now
      return;
    }
    const bool calibrating = joyId == JOYSTICKID1 && calibrationBox_->Calibrating();
    if (joyId == JOYSTICKID1) {
      calibrationBox_->Feed(*raw[joyId]);
    }
    if (shown.calibration && !calibrating) {
      views_[joyId]->ShowState(mm::Calibrated(*raw[joyId], *shown.calibration),
                               "Calibrated positions");
    } else {
      views_[joyId]->ShowState(*raw[joyId],
                               calibrating ? "Raw positions, while calibrating" : "Raw positions");
    }
  }
}

void JoystickPanel::Choose(std::size_t joyId, const std::optional<mm::JoystickIdentity>& device) {
  // The file as it is now: a choice made elsewhere since the last look stays.
  const mm::JoystickChoices choices = mm::JoystickSettings::Read(settingsPath_).Choices();
  mm::SaveChoices(settingsPath_, mm::WithChoice(choices, joyId, device));
  RefreshDevices();
}

void JoystickPanel::SaveCalibration(const mm::JoystickCalibration& calibration) {
  if (const auto& device = shown_[JOYSTICKID1].device) {
    mm::SaveCalibration(settingsPath_, device->identity, calibration);
  }
  RefreshDevices();
}

void JoystickPanel::SaveDeadZone(std::uint16_t deadZone) {
  if (const auto& device = shown_[JOYSTICKID1].device) {
    mm::SaveDeadZone(settingsPath_, device->identity, deadZone);
  }
  RefreshDevices();
}

void JoystickPanel::ResetToRaw() {
  if (const auto& device = shown_[JOYSTICKID1].device) {
    mm::ResetCalibration(settingsPath_, device->identity);
  }
  RefreshDevices();
}
