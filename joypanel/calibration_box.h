#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cstdint>
#include <functional>
#include <optional>

#include "joypanel/calibration_recorder.h"
#include "platform/mm/joystick/panel/joystick_calibration.h"

// The calibration of joystick 1, every axis of it: a guided step ("Move the sticks and triggers
// around their full travel", then "Let the sticks and triggers rest", then save), the dead zone
// around the rest positions, and "Reset to raw".
// What is to be kept goes to the panel through the actions, which write it at once.
class CalibrationBox : public QGroupBox {
 public:
  struct Actions {
    std::function<void(const mm::JoystickCalibration&)> save;
    std::function<void(std::uint16_t)> saveDeadZone;
    std::function<void()> reset;
  };

  explicit CalibrationBox(Actions actions, QWidget* parent = nullptr);

  // Joystick 1's calibration as the settings hold it, connected false while there is no
  // joystick 1; a calibration under way ends when joystick 1 goes.
  void ShowDevice(bool connected, const std::optional<mm::JoystickCalibration>& calibration);
  // A raw sample of joystick 1, for the step under way.
  void Feed(const mm::JoystickSample& raw);
  bool Calibrating() const { return step_ != Step::None; }
  // Ends a calibration under way without keeping anything: for joystick 1 changing to another
  // device, whose samples are not the ones recorded.
  void Cancel();

 private:
  enum class Step { None, Travel, Rest };

  void Begin();
  void Next();
  void Save();
  void Enter(Step step);
  void ShowRecorded();
  void Update();

  const Actions actions_;
  CalibrationRecorder recorder_;
  std::optional<mm::JoystickSample> last_;  // joystick 1's newest raw sample
  Step step_ = Step::None;
  bool connected_ = false;
  bool calibrated_ = false;
  QLabel* instruction_;
  QLabel* recorded_;
  QPushButton* calibrate_;
  QPushButton* next_;
  QPushButton* save_;
  QPushButton* cancel_;
  QSpinBox* deadZone_;
  QPushButton* reset_;
};
