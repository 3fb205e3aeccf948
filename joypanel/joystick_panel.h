#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <filesystem>
#include <optional>

#include "joypanel/calibration_box.h"
#include "joypanel/device_list.h"
#include "joypanel/joystick_view.h"
#include "platform/mm/joystick/joystick_directory.h"
#include "platform/mm/joystick/panel/joystick_settings.h"

// The Joystick Panel, "control joystick.cpl" on this platform: the connected devices, which of
// them is each of joysticks 1 to 4 and the choice of a device for each, all four live, and
// joystick 1's calibration. Every choice is written to the driver's settings (joystick.ini) at
// once; a running Velvix takes it up at its next capture. Devices are only read, never grabbed,
// so a capture in Velvix goes on while the panel is open.
class JoystickPanel : public QDialog {
 public:
  explicit JoystickPanel(std::filesystem::path settingsPath, QWidget* parent = nullptr);

 private:
  QWidget* MakeDevices();
  QLayout* MakeJoysticks();
  void RefreshDevices();
  void ShowUnlistedVirtualJoystick();
  void RefreshState();
  void Choose(std::size_t joyId, const std::optional<mm::JoystickIdentity>& device);
  void SaveCalibration(const mm::JoystickCalibration& calibration);
  void SaveDeadZone(std::uint16_t deadZone);
  void ResetToRaw();

  // What the panel shows of one joystick: the device that is it now and its calibration.
  struct Shown {
    std::optional<mm::JoystickListing> device;
    std::optional<mm::JoystickCalibration> calibration;
  };

  const std::filesystem::path settingsPath_;
  mm::JoystickDirectory directory_;
  mm::JoystickSettings settings_;
  std::array<Shown, JOY_MAXJOYSTICKS> shown_;
  DeviceList* devices_;
  QLabel* unlisted_;  // why the virtual joystick is not in the list, when it is a FIFO
  QPushButton* use_;
  std::array<JoystickView*, JOY_MAXJOYSTICKS> views_{};
  CalibrationBox* calibrationBox_;
  QTimer devicesTimer_;
  QTimer stateTimer_;
};
