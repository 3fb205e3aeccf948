#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/axis_shaping.h"
#include "core/button_presses.h"
#include "core/extra_controls.h"
#include "core/mapping.h"
#include "core/text_display.h"
#include "platform/mm/midi_out_system.h"

// The polling period until the settings give one, ms.
inline constexpr std::uint16_t kDefaultPeriod = 50;

// Everything the converter holds for the whole run, in the main window's field order, with the
// values the window starts with. Settings replace the mappings, threshold and period at set-up.
struct ConverterState {
  std::int16_t OutMax = 0;                // highest valid Out-menu index: devices + 1
  std::int16_t OutIndex = 0;              // 0 None, 1 mapper, 2 + k device k
  HMIDIOUT MidiOut = 0;                   // the open output, 0 when none
  TextDisplay* XText = nullptr;           // shows the last X value sent
  TextDisplay* YText = nullptr;           // shows the last Y value sent
  bool Capturing = false;                 // joystick 1 is captured
  std::uint16_t Threshold = 0;            // movement threshold, driver position units
  std::uint16_t Period = kDefaultPeriod;  // polling period, ms
  MoveMsg XMove{};
  MoveMsg YMove{};
  std::uint32_t LastX = 0;  // last message sent for X
  std::uint32_t LastY = 0;  // last message sent for Y
  ButtonMsg AButton{};
  ButtonMsg BButton{};
  // Beyond the fields above: the further axes, buttons and hat of a gamepad,
  ExtraControls Extra;
  // and how each axis's travel becomes its values,
  AxisShaping Shaping;
  // what each button does beyond its one message, and what each held or latched one still sends,
  ButtonPresses Presses;
  // and where each axis (X, Y, then Z to V) stood at its last move, for a switch of the mapping
  // set to send from; unknown until it moves, and again once the capture has ended.
  std::array<std::optional<std::uint16_t>, kShapedAxisCount> Positions{};
};
