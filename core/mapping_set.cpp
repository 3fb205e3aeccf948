/*
 * Copies a joystick's mappings between ConverterState and a MappingSet, and switches sets while
 * running. A switch replays the known axis positions through the ordinary move handlers, so
 * shaping and the comparison with the last message apply as usual.
 */
#include "core/mapping_set.h"

#include "core/joystick_events.h"

ButtonMsg& ButtonMappingOf(MappingSet& set, std::size_t button) {
  if (button < 2) {
    return button == 0 ? set.AButton : set.BButton;
  }
  // Button 2 (C) is Buttons[0], and 16 (hat Up) is Hat[0].
  return button < kFirstHatButton ? set.Buttons[button - 2] : set.Hat[button - kFirstHatButton];
}

MappingSet MappingSetOf(const ConverterState& state) {
  return {.XMove = state.XMove,
          .YMove = state.YMove,
          .AButton = state.AButton,
          .BButton = state.BButton,
          .Axes = state.Extra.Axes,
          .Buttons = state.Extra.Buttons,
          .Hat = state.Extra.Hat,
          .Shapes = state.Shaping.Shapes,
          .Keys = state.Presses.Keys};
}

void PutMappingSet(ConverterState& state, const MappingSet& set) {
  state.XMove = set.XMove;
  state.YMove = set.YMove;
  state.AButton = set.AButton;
  state.BButton = set.BButton;
  state.Extra.Axes = set.Axes;
  state.Extra.Buttons = set.Buttons;
  state.Extra.Hat = set.Hat;
  state.Shaping.Shapes = set.Shapes;
  state.Presses.Keys = set.Keys;
}

void SwitchMappingSet(ConverterState& state, MidiOutSystem& midi, const MappingSet& set) {
  // Goes first so that the old latches' ups precede whatever the new set's axes send.
  ReleaseLatchedButtons(state.Presses, midi, state.MidiOut);
  PutMappingSet(state, set);
  const auto& at = state.Positions;
  // OnJoyMove sets both places together, and takes them packed: X 1 and Y 2 give 0x00020001.
  if (at[0] && at[1]) {
    OnJoyMove(state, midi, *at[0] | static_cast<std::uint32_t>(*at[1]) << 16);
  }
  for (std::size_t axis = 0; axis < kExtraAxisCount; ++axis) {
    if (const auto position = at[kFirstExtraShape + axis]) {
      OnJoyAxisMove(state, midi, axis, *position);
    }
  }
}
