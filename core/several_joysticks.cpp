/*
 * Carries each run-wide operation to joystick 1's state and then through the array of further
 * ones, and hands one joystick's message to its event handler. OnJoyMessage sees joystick 1's
 * message numbers whichever joystick sent them, so the state passed in, picked with JoystickState,
 * is what tells the joysticks apart. Indexes shift by one between the two arrays: further[0],
 * joystick 2, belongs with sets[1].
 */
#include "core/several_joysticks.h"

#include "core/joystick_events.h"

MappingSet SilentMappingSet() {
  MappingSet set;
  set.XMove = kDefaultExtraAxis;
  set.YMove = kDefaultExtraAxis;
  set.AButton = kDefaultExtraButton;
  set.BButton = kDefaultExtraButton;
  return set;  // the further controls are silent in every set already
}

FurtherJoysticks MakeFurtherJoysticks() {
  FurtherJoysticks further;
  for (ConverterState& state : further) {
    PutMappingSet(state, SilentMappingSet());
  }
  return further;
}

ConverterState& JoystickState(ConverterState& first, FurtherJoysticks& further,
                              std::uint16_t joyId) {
  // The array starts at joystick 2, so JOYSTICKID2 is index 0 and JOYSTICKID4 index 2; at() throws
  // std::out_of_range for an id past the end.
  return joyId == JOYSTICKID1 ? first : further.at(joyId - JOYSTICKID2);
}

void SetOutput(ConverterState& first, FurtherJoysticks& further, HMIDIOUT out) {
  first.MidiOut = out;
  for (ConverterState& state : further) {
    state.MidiOut = out;
  }
}

// The ups go to the MidiOut each state holds at this moment, so this has to run before SetOutput
// puts another output or 0 there.
void ReleaseEveryLatch(ConverterState& first, FurtherJoysticks& further, MidiOutSystem& midi) {
  ReleaseLatchedButtons(first.Presses, midi, first.MidiOut);
  for (ConverterState& state : further) {
    ReleaseLatchedButtons(state.Presses, midi, state.MidiOut);
  }
}

void OnEveryCaptureEnded(ConverterState& first, FurtherJoysticks& further, MidiOutSystem& midi) {
  OnCaptureEnded(first, midi);
  for (ConverterState& state : further) {
    OnCaptureEnded(state, midi);
  }
}

std::int32_t OnJoyMessage(ConverterState& state, MidiOutSystem& midi, std::uint16_t joy1Message,
                          std::uint16_t wParam, std::uint32_t lParam) {
  switch (joy1Message) {
    case MM_JOY1MOVE:
      return OnJoyMove(state, midi, lParam);
    case MM_JOY1BUTTONDOWN:
      return OnJoyButtonDown(state, midi, wParam);
    case MM_JOY1BUTTONUP:
      return OnJoyButtonUp(state, midi, wParam);
    case MM_JOY1ZMOVE:
      // The handler takes the further axis counted from 0: Z is 0, R 1, U 2 and V 3.
      return OnJoyAxisMove(state, midi, 0, lParam);
    case MM_JOY1RMOVE:
      return OnJoyAxisMove(state, midi, 1, lParam);
    case MM_JOY1UMOVE:
      return OnJoyAxisMove(state, midi, 2, lParam);
    case MM_JOY1VMOVE:
      return OnJoyAxisMove(state, midi, 3, lParam);
    case MM_JOY1MOREBUTTONDOWN:
      return OnJoyMoreButtonDown(state, midi, wParam);
    case MM_JOY1MOREBUTTONUP:
      return OnJoyMoreButtonUp(state, midi, wParam);
    default:
      return 0;
  }
}

JoystickSets MappingSetsOf(const ConverterState& first, const FurtherJoysticks& further) {
  JoystickSets sets;
  sets[0] = MappingSetOf(first);
  for (std::size_t joystick = 0; joystick < further.size(); ++joystick) {
    sets[1 + joystick] = MappingSetOf(further[joystick]);
  }
  return sets;
}

void SwitchMappingSets(ConverterState& first, FurtherJoysticks& further, MidiOutSystem& midi,
                       const JoystickSets& sets) {
  SwitchMappingSet(first, midi, sets[0]);
  for (std::size_t joystick = 0; joystick < further.size(); ++joystick) {
    SwitchMappingSet(further[joystick], midi, sets[1 + joystick]);
  }
}
