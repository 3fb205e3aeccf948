#pragma once

#include <cstddef>
#include <cstdint>

#include "core/converter_state.h"
#include "platform/mm/joystick_system.h"
#include "platform/mm/midi_out_system.h"

// The converter's handlers of joystick 1's events. Each returns the message result, 0.
//
// Every axis goes through its shape (ShapeMove, with the shapes of state.Shaping): each slot sends
// when its message or 14-bit pair differs from the one it sent last. With a default shape that is
// exactly MakeMoveMsg's message, compared with LastX, LastY or the further axis's last message.

// lParam: X position in the low 16 bits, Y in the high 16 bits. X, then Y; the strip shows the
// value each sent last (a 14-bit pair as its whole value).
std::int32_t OnJoyMove(ConverterState& state, MidiOutSystem& midi, std::uint32_t lParam);

// wParam: JOY_BUTTON1CHG for button A, JOY_BUTTON2CHG for button B; JOY_BUTTON3CHG and
// JOY_BUTTON4CHG for C and D, the first two of the extra controls, sent after A and B.
//
// Every button goes through its press (PressButton, ReleaseButton, with state.Presses): its own
// message and then its further ones, a latch, or a preset button's step, which the window takes
// after the message (TakePresetSteps). A button without either sends exactly its mapping's
// message on every press and release.
std::int32_t OnJoyButtonDown(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam);
std::int32_t OnJoyButtonUp(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam);

// The extra controls (ExtraControls), handled as X, Y, A and B are, by the same encoders.

// MM_JOY1ZMOVE to MM_JOY1VMOVE, axis 0 (Z) to 3 (V); lParam: the position in the low 16 bits.
// The axis sends when its message differs from the last one sent for it; nothing is shown.
std::int32_t OnJoyAxisMove(ConverterState& state, MidiOutSystem& midi, std::size_t axis,
                           std::uint32_t lParam);

// MM_JOY1MOREBUTTONDOWN and UP; wParam: the change bits of buttons E to P and of the hat's
// directions. Sent in that order, every time.
std::int32_t OnJoyMoreButtonDown(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam);
std::int32_t OnJoyMoreButtonUp(ConverterState& state, MidiOutSystem& midi, std::uint16_t wParam);

// The button's own mapping, by the numbering of ButtonPresses: A, B, C to P, the hat.
const ButtonMsg& ButtonMapping(const ConverterState& state, std::size_t button);

// The capture has ended (Sto&p, or the window going): every latched button sends the ups it was
// latched with, and where the axes stood is no longer known. The buttons held are let go by the
// driver's own releases, which follow.
void OnCaptureEnded(ConverterState& state, MidiOutSystem& midi);
