/*
 * Turns button presses and releases into MIDI messages or queued preset steps. PressButton encodes
 * the ups along with the downs and stores them in Pressed, so the later release, latched press or
 * ReleaseLatchedButtons needs no mapping to send them. Preset steps take another path: they gather
 * in Asked until TakePresetSteps empties it.
 */
#include "core/button_presses.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/midi_encoding.h"

namespace {

// Names match without regard to case, as the settings' keys do.
bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads b for the whole length of a. The casts
  // matter too: std::tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void Send(MidiOutSystem& midi, HMIDIOUT out, const ButtonSends& messages) {
  for (const std::uint32_t message : messages) {
    if (message != 0) {
      midi.midiOutShortMsg(out, message);
    }
  }
}

std::optional<PresetStep> PresetStepOf(const PresetButtons& presets, std::size_t button) {
  if (presets.Next == button) {
    return PresetStep::Next;
  }
  if (presets.Previous == button) {
    return PresetStep::Previous;
  }
  if (presets.Hold == button) {
    return PresetStep::Hold;
  }
  return std::nullopt;
}

}  // namespace

std::string ButtonKeyName(std::size_t button) {
  if (button < kFirstHatButton) {
    return std::string(1, static_cast<char>('A' + button));
  }
  // Hat names keep only the direction's first letter: button 17 is 17 - 16 = 1, Right, so "HatR".
  return "Hat" + std::string(1, kHatDirectionNames[button - kFirstHatButton][0]);
}

std::optional<std::size_t> ButtonOfKeyName(std::string_view name) {
  for (std::size_t button = 0; button < kButtonCount; ++button) {
    if (SameName(name, ButtonKeyName(button))) {
      return button;
    }
  }
  return std::nullopt;
}

ButtonSends ButtonMessages(const ButtonMsg& own, const ButtonKeys& keys, bool released) {
  const auto encoded = [released](const ButtonMsg& mapping) {
    return SendsMessages(mapping.Event) ? MakeButtonMsg(released, mapping) : 0;
  };
  return {encoded(own), encoded(keys.More[0]), encoded(keys.More[1]), encoded(keys.More[2])};
}

void PressButton(ButtonPresses& presses, std::size_t button, const ButtonMsg& own,
                 MidiOutSystem& midi, HMIDIOUT out) {
  PressedButton& pressed = presses.Pressed[button];
  // Tested before the output, so presets can be stepped with no output open.
  if (const std::optional<PresetStep> step = PresetStepOf(presses.Presets, button)) {
    pressed.Held = true;
    pressed.Preset = step;
    presses.Asked.push_back(*step);
    return;
  }
  if (out == 0) {
    return;  // dropped, as every event is without an output
  }
  if (pressed.Latched) {
    Send(midi, out, pressed.Ups);
    // The reset clears Ups and Latched, and Held then marks this press as seen. Its release thus
    // sends four zeros, which Send skips, instead of falling back to the mapping's ups.
    pressed = PressedButton{};
    pressed.Held = true;  // its release sends nothing
    return;
  }
  const ButtonKeys& keys = presses.Keys[button];
  Send(midi, out, ButtonMessages(own, keys, false));
  pressed = {.Held = true,
             .Latched = keys.Toggle,
             .Preset = std::nullopt,
             .Ups = ButtonMessages(own, keys, true)};
}

void ReleaseButton(ButtonPresses& presses, std::size_t button, const ButtonMsg& own,
                   MidiOutSystem& midi, HMIDIOUT out) {
  PressedButton& pressed = presses.Pressed[button];
  const bool wasHeld = pressed.Held;
  pressed.Held = false;
  // The step recorded at the press decides, not Presets as it is now, so a Hold is matched by its
  // LetGo even if the preset buttons were changed meanwhile.
  if (pressed.Preset) {
    if (*pressed.Preset == PresetStep::Hold) {
      presses.Asked.push_back(PresetStep::LetGo);
    }
    pressed.Preset.reset();
    return;
  }
  if (pressed.Latched) {
    return;  // its next press lets it go
  }
  const ButtonKeys& keys = presses.Keys[button];
  const ButtonSends ups = wasHeld ? pressed.Ups : ButtonMessages(own, keys, true);
  pressed.Ups = {};
  // An unseen press falls back to the current mapping's ups, but not for a button that now toggles
  // or steps presets, whose releases send nothing.
  const bool sends = wasHeld || !(keys.Toggle || PresetStepOf(presses.Presets, button));
  if (out != 0 && sends) {
    Send(midi, out, ups);
  }
}

void ReleaseLatchedButtons(ButtonPresses& presses, MidiOutSystem& midi, HMIDIOUT out) {
  for (PressedButton& pressed : presses.Pressed) {
    if (!pressed.Latched) {
      continue;
    }
    if (out != 0) {
      Send(midi, out, pressed.Ups);
    }
    // Held stays as it is: if the button is still down, its release finds empty Ups and sends
    // nothing twice.
    pressed.Latched = false;
    pressed.Ups = {};
  }
}

std::vector<PresetStep> TakePresetSteps(ButtonPresses& presses) {
  return std::exchange(presses.Asked, {});
}
