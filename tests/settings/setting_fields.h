#pragma once

#include <vector>

#include "core/converter_state.h"

// The twenty fields the settings keep, in the order of their keys, so a whole state compares
// and prints in one line.
inline std::vector<int> SettingFields(const ConverterState& state) {
  const auto axis = [](const MoveMsg& move) {
    return std::vector<int>{move.Event, move.Channel, move.Data1, move.Reverse};
  };
  const auto button = [](const ButtonMsg& b) {
    return std::vector<int>{b.Event, b.Channel, b.Data1, b.Up, b.Down};
  };
  std::vector<int> fields = {state.Threshold, state.Period};
  for (const auto& part :
       {axis(state.XMove), axis(state.YMove), button(state.AButton), button(state.BButton)}) {
    fields.insert(fields.end(), part.begin(), part.end());
  }
  return fields;
}

// What every field holds when the profile has no section "Sondrik".
inline const std::vector<int> kDefaultSettingFields = {
    0,    50,              // Resolution, Period
    0xB0, 0,  1,  0,       // X: Controller 1 on channel 1
    0xE0, 0,  0,  1,       // Y: Pitch Bend on channel 1, reversed
    0xB0, 0,  64, 0, 127,  // A: Controller 64, 127 down, 0 up
    0xB0, 0,  64, 0, 127,  // B: the same
};
