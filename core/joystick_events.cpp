#include "core/joystick_events.h"

#include <iterator>

#include "core/axis_shape.h"
#include "core/midi_encoding.h"

namespace {

static_assert(JOY_HATUP == 1 << (kExtraButtonCount - 2), "the hat follows button P");

// Where an axis keeps what its slots sent last: the one last message of the converter's record
// (slot 0's only or coarse message) and, beside it, the rest.
struct AxisLast {
  std::uint32_t& first;
  std::uint32_t& fine;
  AxisSend& second;
};

// Whether the slot sent anything: outside split mode slot 1 holds no message.
bool SendSlot(MidiOutSystem& midi, HMIDIOUT out, const AxisSend& send) {
  for (const std::uint32_t message : send.Messages) {
    if (message != 0) {
      midi.midiOutShortMsg(out, message);
    }
  }
  return send.Messages[0] != 0;
}

// Each slot of an axis sends only when its message, or pair, differs from the one it sent last;
// the display changes only together with a send and shows the slot sent last. A failed send
// counts as sent. When both halves of a split send, the half that goes back to its Low goes
// first: a kind without a number sends both halves as the same message, and the receiver keeps
// the value of the half the stick is in. An Event that is not one of the kinds sends nothing, as
// NONE.
void SendAxis(MidiOutSystem& midi, HMIDIOUT out, std::uint16_t position, const MoveMsg& mapping,
              const AxisShape& shape, AxisLast last, TextDisplay* display) {
  if (!SendsMessages(mapping.Event)) {
    return;
  }
  const ShapedMove move = ShapeMove(position, mapping, shape);
  const AxisSend* shown = nullptr;
  const auto sendFirst = [&] {
    if (move.Slots[0] != AxisSend{{last.first, last.fine}}) {
      if (SendSlot(midi, out, move.Slots[0])) {
        shown = &move.Slots[0];
      }
      last.first = move.Slots[0].Messages[0];
      last.fine = move.Slots[0].Messages[1];
    }
  };
  const auto sendSecond = [&] {
    if (move.Slots[1] != last.second) {
      if (SendSlot(midi, out, move.Slots[1])) {
        shown = &move.Slots[1];
      }
      last.second = move.Slots[1];
    }
  };
  if (SlotInPlay(position, mapping, shape) == 1) {
    sendFirst();
    sendSecond();
  } else {
    sendSecond();
    sendFirst();
  }
  if (display != nullptr && shown != nullptr) {
    display->SetText(ShowAxisSend(*shown));
  }
}

// The axis's place among the shaped axes: X, Y, then Z to V.
AxisLast LastOf(ConverterState& state, std::size_t axis, std::uint32_t& first) {
  return {first, state.Shaping.LastFine[axis], state.Shaping.LastSecond[axis]};
}

// Buttons are never compared with earlier messages: every press and release sends.
void PressOrRelease(ConverterState& state, MidiOutSystem& midi, std::size_t button, bool released) {
  const ButtonMsg& own = ButtonMapping(state, button);
  if (released) {
    ReleaseButton(state.Presses, button, own, midi, state.MidiOut);
  } else {
    PressButton(state.Presses, button, own, midi, state.MidiOut);
  }
}

// A, B, then C and D, the third and fourth buttons.
void SendButtons(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam, bool released) {
  constexpr std::uint16_t kChangeBits[] = {JOY_BUTTON1CHG, JOY_BUTTON2CHG, JOY_BUTTON3CHG,
                                           JOY_BUTTON4CHG};
  for (std::size_t button = 0; button < std::size(kChangeBits); ++button) {
    if ((wParam & kChangeBits[button]) != 0) {
      PressOrRelease(state, midi, button, released);
    }
  }
}

// Bit n of a MM_JOY1MOREBUTTON message: E (n = 0) to P (n = 11), then the hat's Up, Right,
// Down and Left (n = 12 to 15, JOY_HATUP to JOY_HATLEFT), in that order: buttons 4 to 19.
void SendMoreButtons(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam,
                     bool released) {
  constexpr std::size_t kFirstMoreButton = 4;  // E: A to D come with MM_JOY1BUTTON...
  static_assert(kFirstMoreButton + 16 == kButtonCount);
  for (std::size_t bit = 0; bit < 16; ++bit) {
    if ((wParam >> bit & 1) != 0) {
      PressOrRelease(state, midi, kFirstMoreButton + bit, released);
    }
  }
}

}  // namespace

std::int32_t OnJoyMove(ConverterState& state, MidiOutSystem& midi, std::uint32_t lParam) {
  state.Positions[0] = lParam & 0xFFFF;
  state.Positions[1] = lParam >> 16;
  if (state.MidiOut != 0) {
    SendAxis(midi, state.MidiOut, lParam & 0xFFFF, state.XMove, state.Shaping.Shapes[0],
             LastOf(state, 0, state.LastX), state.XText);
    SendAxis(midi, state.MidiOut, lParam >> 16, state.YMove, state.Shaping.Shapes[1],
             LastOf(state, 1, state.LastY), state.YText);
  }
  return 0;
}

std::int32_t OnJoyButtonDown(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam) {
  SendButtons(state, midi, wParam, false);
  return 0;
}

std::int32_t OnJoyButtonUp(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam) {
  SendButtons(state, midi, wParam, true);
  return 0;
}

std::int32_t OnJoyAxisMove(ConverterState& state, MidiOutSystem& midi, std::size_t axis,
                           std::uint32_t lParam) {
  if (axis < kExtraAxisCount) {
    state.Positions[kFirstExtraShape + axis] = lParam & 0xFFFF;
  }
  if (state.MidiOut != 0 && axis < kExtraAxisCount) {
    SendAxis(midi, state.MidiOut, lParam & 0xFFFF, state.Extra.Axes[axis],
             state.Shaping.Shapes[kFirstExtraShape + axis],
             LastOf(state, kFirstExtraShape + axis, state.Extra.LastAxes[axis]), nullptr);
  }
  return 0;
}

std::int32_t OnJoyMoreButtonDown(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam) {
  SendMoreButtons(state, midi, wParam, false);
  return 0;
}

std::int32_t OnJoyMoreButtonUp(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam) {
  SendMoreButtons(state, midi, wParam, true);
  return 0;
}

const ButtonMsg& ButtonMapping(const ConverterState& state, std::size_t button) {
  switch (button) {
    case 0:
      return state.AButton;
    case 1:
      return state.BButton;
    default:
      break;
  }
  return button < kFirstHatButton ? state.Extra.Buttons[button - 2]
                                  : state.Extra.Hat[button - kFirstHatButton];
}

void OnCaptureEnded(ConverterState& state, MidiOutSystem& midi) {
  ReleaseLatchedButtons(state.Presses, midi, state.MidiOut);
  state.Positions = {};
}
