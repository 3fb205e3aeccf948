#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// How one joystick axis is mapped to MIDI. Plain data, held by value; a record of zero bytes is
// NONE on channel 1, not reversed.
struct MoveMsg {
  std::uint8_t Event;    // status value of the event kind (EventCodes), 0 switches the axis off
  std::uint8_t Channel;  // counted from 0
  std::uint8_t Data1;    // note or controller number for the kinds that carry one
  std::uint8_t Reverse;  // non-zero: the axis runs the other way
  bool operator==(const MoveMsg&) const = default;
};

// How one joystick button is mapped to MIDI: a value sent on press and one on release.
struct ButtonMsg {
  std::uint8_t Event;
  std::uint8_t Channel;
  std::uint8_t Data1;
  std::int16_t Up;    // sent when the button is released
  std::int16_t Down;  // sent when the button is pressed
  bool operator==(const ButtonMsg&) const = default;
};

static_assert(std::is_standard_layout_v<MoveMsg> && std::is_trivially_copyable_v<MoveMsg>);
static_assert(sizeof(MoveMsg) == 4 && offsetof(MoveMsg, Reverse) == 3);
static_assert(std::is_standard_layout_v<ButtonMsg> && std::is_trivially_copyable_v<ButtonMsg>);
static_assert(offsetof(ButtonMsg, Data1) == 2 &&
              offsetof(ButtonMsg, Up) < offsetof(ButtonMsg, Down));

// The event kinds in the order the mapping dialogs list them (radio buttons 101 to 107).
inline constexpr std::uint8_t kEventNone = 0x00;
inline constexpr std::uint8_t kEventNote = 0x90;
inline constexpr std::uint8_t kEventKeyPressure = 0xA0;
inline constexpr std::uint8_t kEventController = 0xB0;
inline constexpr std::uint8_t kEventProgram = 0xC0;
inline constexpr std::uint8_t kEventAftertouch = 0xD0;
inline constexpr std::uint8_t kEventPitchBend = 0xE0;

inline constexpr std::array<std::uint8_t, 7> EventCodes = {
    kEventNone,    kEventNote,       kEventKeyPressure, kEventController,
    kEventProgram, kEventAftertouch, kEventPitchBend,
};

// Whether a mapping with this Event sends anything: one of the six kinds, not NONE. Any other
// value (a typo in win.ini, 0xff, 0x95) sends nothing, as NONE does, so that a mapping never
// puts a system message such as FF (System Reset) or FA (Start) on the wire.
constexpr bool SendsMessages(std::uint8_t event) {
  return event != kEventNone && std::ranges::find(EventCodes, event) != EventCodes.end();
}

// The channels a status byte can carry: a Channel above 15 counts modulo 16.
inline constexpr std::uint8_t kChannelMask = 0x0F;
