#include "core/joystick_events.h"

#include "core/midi_encoding.h"

namespace {

// An axis sends only when its message differs from the last one sent for it; the display
// changes only together with a send. A failed send counts as sent.
void SendAxis(MmSystem& mm, HMIDIOUT out, std::uint16_t position, const MoveMsg& mapping,
              std::uint32_t& last, TextDisplay* display) {
  if (mapping.Event == kEventNone) {
    return;
  }
  const std::uint32_t message = MakeMoveMsg(position, mapping);
  if (message == last) {
    return;
  }
  mm.midiOutShortMsg(out, message);
  last = message;
  if (display != nullptr) {
    display->SetText(ShowValue(message));
  }
}

// Buttons are never compared with earlier messages: every press and release sends.
void SendButtons(ConverterState& state, MmSystem& mm, std::uint16_t wParam, bool released) {
  if (state.MidiOut == 0) {
    return;
  }
  if ((wParam & JOY_BUTTON1CHG) != 0 && state.AButton.Event != kEventNone) {
    mm.midiOutShortMsg(state.MidiOut, MakeButtonMsg(released, state.AButton));
  }
  if ((wParam & JOY_BUTTON2CHG) != 0 && state.BButton.Event != kEventNone) {
    mm.midiOutShortMsg(state.MidiOut, MakeButtonMsg(released, state.BButton));
  }
}

}  // namespace

std::int32_t OnJoyMove(ConverterState& state, MmSystem& mm, std::uint32_t lParam) {
  if (state.MidiOut != 0) {
    SendAxis(mm, state.MidiOut, lParam & 0xFFFF, state.XMove, state.LastX, state.XText);
    SendAxis(mm, state.MidiOut, lParam >> 16, state.YMove, state.LastY, state.YText);
  }
  return 0;
}

std::int32_t OnJoyButtonDown(ConverterState& state, MmSystem& mm, std::uint16_t wParam) {
  SendButtons(state, mm, wParam, false);
  return 0;
}

std::int32_t OnJoyButtonUp(ConverterState& state, MmSystem& mm, std::uint16_t wParam) {
  SendButtons(state, mm, wParam, true);
  return 0;
}
