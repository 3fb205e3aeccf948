#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/converter_state.h"
#include "core/mapping_set.h"
#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"

// Joysticks 2 to 4 beside joystick 1. Joystick 1's converter is the main window's ConverterState,
// kept exactly as it is; each further joystick has a ConverterState of its own, so that the same
// event functions (core/joystick_events.h) serve all four: its own mapping set in use, its own
// last messages, positions and button presses. What belongs to the run rather than to a
// joystick (the output, the threshold and the period, the capture, the preset buttons) is
// joystick 1's; the output is handed to the others from one place, SetOutput.
inline constexpr std::size_t kFurtherJoystickCount = JOY_MAXJOYSTICKS - 1;
using FurtherJoysticks = std::array<ConverterState, kFurtherJoystickCount>;

// The mapping set of a further joystick that the user has not mapped: every axis, button and hat
// direction NONE, every shape and button key at its default. A second pad plugged in sends
// nothing until it is mapped.
MappingSet SilentMappingSet();

// Joysticks 2 to 4, each with the silent set and no output.
FurtherJoysticks MakeFurtherJoysticks();

// Joystick joyId's state (JOYSTICKID1 to JOYSTICKID4): first for JOYSTICKID1.
ConverterState& JoystickState(ConverterState& first, FurtherJoysticks& further,
                              std::uint16_t joyId);

// The one place the open output (0 for none) reaches every joystick: first's is the window's
// field, the others follow it.
void SetOutput(ConverterState& first, FurtherJoysticks& further, HMIDIOUT out);

// Every joystick's latched buttons send the ups they were latched with, joystick 1's first: so
// that no note stays on when the output closes or is reset.
void ReleaseEveryLatch(ConverterState& first, FurtherJoysticks& further, MidiOutSystem& midi);

// The capture of every joystick has ended: OnCaptureEnded for each, joystick 1's first.
void OnEveryCaptureEnded(ConverterState& first, FurtherJoysticks& further, MidiOutSystem& midi);

// One of joystick 1's messages (MM_JOY1MOVE ... MM_JOY1MOREBUTTONUP; SplitJoyMessage gives it for
// every joystick's) converted with state, by the handler of that message. Any other number does
// nothing. Returns the handler's result, 0.
std::int32_t OnJoyMessage(ConverterState& state, MidiOutSystem& midi, std::uint16_t joy1Message,
                          std::uint16_t wParam, std::uint32_t lParam);

// The mapping sets of all four joysticks, joystick 1's first: what a preset holds.
using JoystickSets = std::array<MappingSet, JOY_MAXJOYSTICKS>;
JoystickSets MappingSetsOf(const ConverterState& first, const FurtherJoysticks& further);
// SwitchMappingSet for each joystick with its own set, joystick 1's first.
void SwitchMappingSets(ConverterState& first, FurtherJoysticks& further, MidiOutSystem& midi,
                       const JoystickSets& sets);
