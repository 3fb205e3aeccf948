#pragma once

#include <array>

#include "core/axis_shape.h"
#include "core/axis_shaping.h"
#include "core/button_presses.h"
#include "core/converter_state.h"
#include "core/extra_controls.h"
#include "core/mapping.h"
#include "platform/mm/midi_out_system.h"

// One joystick's whole mapping set: every axis's and button's mapping, the axes' shapes and the
// buttons' latches and further messages. Not the threshold and the period, which belong to the
// capture, nor the preset buttons, which stay whichever set is in use. Plain data, held by value:
// what a preset file holds, and what a switch of presets puts in. A record made by its default
// constructor holds the mappings a ConverterState is constructed with.
struct MappingSet {
  MoveMsg XMove{};
  MoveMsg YMove{};
  ButtonMsg AButton{};
  ButtonMsg BButton{};
  std::array<MoveMsg, kExtraAxisCount> Axes = ExtraControls{}.Axes;
  std::array<ButtonMsg, kExtraButtonCount> Buttons = ExtraControls{}.Buttons;
  std::array<ButtonMsg, kHatDirectionCount> Hat = ExtraControls{}.Hat;
  std::array<AxisShape, kShapedAxisCount> Shapes{};
  std::array<ButtonKeys, kButtonCount> Keys{};
  bool operator==(const MappingSet&) const = default;
};

// The button's own mapping in the set, by the numbering of ButtonPresses: A, B, C to P, the hat.
ButtonMsg& ButtonMappingOf(MappingSet& set, std::size_t button);

// The mapping set that state holds.
MappingSet MappingSetOf(const ConverterState& state);
// Gives state the set's mappings, and nothing else: what was sent last, what is held or latched
// and the preset buttons stay as they are.
void PutMappingSet(ConverterState& state, const MappingSet& set);

// Makes set the mapping set in use, as the window does between two joystick messages: every
// latched button sends the ups it was latched with (held ones keep theirs for their release),
// the set goes in, and each axis whose place the converter knows (X and Y, then Z to V) sends
// what the new set makes of it, as a move there would, so the synth follows the new mapping at
// once. Nothing is sent without an output.
void SwitchMappingSet(ConverterState& state, MidiOutSystem& midi, const MappingSet& set);
