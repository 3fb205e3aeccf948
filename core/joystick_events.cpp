#include "core/joystick_events.h"

#include "core/midi_encoding.h"

namespace {

static_assert(JOY_HATUP == 1 << (kExtraButtonCount - 2), "the hat follows button P");

// An axis sends only when its message differs from the last one sent for it; the display
// changes only together with a send. A failed send counts as sent. An Event that is not one of
// the kinds sends nothing, as NONE.
void SendAxis(MidiOutSystem& midi, HMIDIOUT out, std::uint16_t position, const MoveMsg& mapping,
              std::uint32_t& last, TextDisplay* display) {
  if (!SendsMessages(mapping.Event)) {
    return;
  }
  const std::uint32_t message = MakeMoveMsg(position, mapping);
  if (message == last) {
    return;
  }
  midi.midiOutShortMsg(out, message);
  last = message;
  if (display != nullptr) {
    display->SetText(ShowValue(message));
  }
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
    SendAxis(midi, state.MidiOut, lParam & 0xFFFF, state.XMove, state.LastX, state.XText);
    SendAxis(midi, state.MidiOut, lParam >> 16, state.YMove, state.LastY, state.YText);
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
             state.Extra.LastAxes[axis], nullptr);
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
