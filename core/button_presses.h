#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/extra_controls.h"
#include "core/mapping.h"
#include "platform/mm/midi_out_system.h"

// What a button does between its press and its release, beyond the one message of its mapping:
// a latch, up to three more messages, or a step between presets; and what each button held (or
// latched) still has to send. Everything here is of one joystick, so each joystick can have its
// own.

// Every button in one numbering: A and B, C to P, then the hat's Up, Right, Down and Left.
inline constexpr std::size_t kFirstHatButton = 2 + kExtraButtonCount;
inline constexpr std::size_t kButtonCount = kFirstHatButton + kHatDirectionCount;

// The button's name as the settings' keys start: "A" to "P", "HatU", "HatR", "HatD", "HatL".
std::string ButtonKeyName(std::size_t button);
// The button of such a name, in any case; nullopt for any other text.
std::optional<std::size_t> ButtonOfKeyName(std::string_view name);

// A button's own message is message 1; messages 2 to 4 follow it.
inline constexpr std::size_t kMoreMessageCount = 3;
inline constexpr std::size_t kButtonMessageCount = 1 + kMoreMessageCount;

// A button's keys beyond its mapping. By default it neither latches nor sends more.
struct ButtonKeys {
  bool Toggle = false;  // a press sends the downs, the next press the ups; releases send nothing
  std::array<ButtonMsg, kMoreMessageCount> More = {kDefaultExtraButton, kDefaultExtraButton,
                                                   kDefaultExtraButton};
  bool operator==(const ButtonKeys&) const = default;
};

// What a press or a release sends, in number order: message 1's, then 2's, 3's and 4's, each
// encoded as MakeButtonMsg encodes it; 0 in place of one whose Event sends nothing.
using ButtonSends = std::array<std::uint32_t, kButtonMessageCount>;
ButtonSends ButtonMessages(const ButtonMsg& own, const ButtonKeys& keys, bool released);

// What a preset button asks the window for, in the order its buttons went down and up. Hold
// makes the hold layer the mapping set; LetGo, from the hold button's release, puts back the set
// from before it.
enum class PresetStep : std::uint8_t { Next, Previous, Hold, LetGo };

// The buttons that step between presets instead of sending MIDI; none by default. A button named
// twice does the first of Next, Previous and Hold that names it.
struct PresetButtons {
  std::optional<std::size_t> Next;
  std::optional<std::size_t> Previous;
  std::optional<std::size_t> Hold;
  bool operator==(const PresetButtons&) const = default;
};

// One button from its press on: held until its release, latched until its next press. Ups are
// what that release (or, latched, that next press) sends: those of the mapping set it was
// pressed under, whatever set is in use by then.
struct PressedButton {
  bool Held = false;
  bool Latched = false;
  std::optional<PresetStep> Preset;  // it went down as this preset button
  ButtonSends Ups{};
};

struct ButtonPresses {
  std::array<ButtonKeys, kButtonCount> Keys{};  // part of the mapping set
  PresetButtons Presets;                        // beside it: a preset change keeps them
  std::array<PressedButton, kButtonCount> Pressed{};
  std::vector<PresetStep> Asked;  // what the preset buttons asked for, not yet taken
};

// A press of the button, whose own mapping is own: a preset button asks for its step and sends
// nothing; a latched one sends the ups it was latched with; any other sends its downs and keeps
// its ups for its release (or, latching, for its next press). Without an output (out 0) only a
// preset button does anything.
void PressButton(ButtonPresses& presses, std::size_t button, const ButtonMsg& own,
                 MidiOutSystem& midi, HMIDIOUT out);
// Its release: the ups its press kept, or nothing for a latch and a preset button (the hold
// button asks for LetGo). A release whose press was not seen (two in a row, or a press while no
// output was open) sends the ups of the mapping in use, as every release of a button did before
// it could latch.
void ReleaseButton(ButtonPresses& presses, std::size_t button, const ButtonMsg& own,
                   MidiOutSystem& midi, HMIDIOUT out);
// Every latched button sends the ups it was latched with, in button order, and latches no more:
// so that no note stays on when a capture ends, a preset is chosen or the output closes.
void ReleaseLatchedButtons(ButtonPresses& presses, MidiOutSystem& midi, HMIDIOUT out);

// What the preset buttons asked for since the last call, in order; the list is empty after.
std::vector<PresetStep> TakePresetSteps(ButtonPresses& presses);
