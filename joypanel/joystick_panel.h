#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "joypanel/calibration_box.h"
#include "joypanel/device_list.h"
#include "joypanel/joystick1_view.h"
#include "platform/mm/joystick/joystick_directory.h"
#include "platform/mm/joystick/panel/joystick_settings.h"

// The Joystick Panel, "control joystick.cpl" on this platform: the connected devices, which of
// them is joystick 1, joystick 1 live, and its calibration. Every choice is written to the
// driver's settings (joystick.ini) at once; a running Velvix takes it up at its next capture.
// Devices are only read, never grabbed, so a capture in Velvix goes on while the panel is open.
class JoystickPanel : public QDialog {
 public:
  explicit JoystickPanel(std::filesystem::path settingsPath, QWidget* parent = nullptr);

 private:
  QWidget* MakeDevices();
  void RefreshDevices();
  void ShowUnlistedVirtualJoystick();
  void RefreshState();
  void UseAsJoystick1(const mm::JoystickListing& device);
  void SaveCalibration(const mm::JoystickCalibration& calibration);
  void SaveDeadZone(std::uint16_t deadZone);
  void ResetToRaw();

  const std::filesystem::path settingsPath_;
  mm::JoystickDirectory directory_;
  mm::JoystickSettings settings_;
  std::optional<mm::JoystickListing> joystick1_;
  std::optional<mm::JoystickCalibration> calibration_;  // joystick 1's
  DeviceList* devices_;
  QLabel* unlisted_;  // why the virtual joystick is not in the list, when it is a FIFO
  QPushButton* use_;
  Joystick1View* joystick1View_;
  CalibrationBox* calibrationBox_;
  QTimer devicesTimer_;
  QTimer stateTimer_;
};
