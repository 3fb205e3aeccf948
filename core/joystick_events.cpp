#include "core/joystick_events.h"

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
void SendButton(MidiOutSystem& midi, HMIDIOUT out, bool changed, const ButtonMsg& mapping,
                bool released) {
  if (changed && SendsMessages(mapping.Event)) {
    midi.midiOutShortMsg(out, MakeButtonMsg(released, mapping));
  }
}

// A, B, then C and D, the third and fourth buttons.
void SendButtons(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam, bool released) {
  if (state.MidiOut == 0) {
    return;
  }
  SendButton(midi, state.MidiOut, (wParam & JOY_BUTTON1CHG) != 0, state.AButton, released);
  SendButton(midi, state.MidiOut, (wParam & JOY_BUTTON2CHG) != 0, state.BButton, released);
  SendButton(midi, state.MidiOut, (wParam & JOY_BUTTON3CHG) != 0, state.Extra.Buttons[0], released);
  SendButton(midi, state.MidiOut, (wParam & JOY_BUTTON4CHG) != 0, state.Extra.Buttons[1], released);
}

// Bit n of a MM_JOY1MOREBUTTON message: E (n = 0) to P (n = 11), then the hat's Up, Right,
// Down and Left (n = 12 to 15, JOY_HATUP to JOY_HATLEFT), in that order.
void SendMoreButtons(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam,
                     bool released) {
  if (state.MidiOut == 0) {
    return;
  }
  constexpr std::size_t kButtonBits = kExtraButtonCount - 2;  // C and D come with A and B
  for (std::size_t bit = 0; bit < kButtonBits + kHatDirectionCount; ++bit) {
    const ButtonMsg& mapping =
        bit < kButtonBits ? state.Extra.Buttons[bit + 2] : state.Extra.Hat[bit - kButtonBits];
    SendButton(midi, state.MidiOut, (wParam >> bit & 1) != 0, mapping, released);
  }
}

}  // namespace

std::int32_t OnJoyMove(ConverterState& state, MidiOutSystem& midi, std::uint32_t lParam) {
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
