#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/mapping.h"

// The controls of joystick 1 beyond X, Y, A and B, for a gamepad: four more axes, fourteen more
// buttons and the four directions of the hat, each with a mapping of its own. Every one of them
// starts as NONE, so a user who never maps one hears nothing new.
inline constexpr std::size_t kExtraAxisCount = 4;     // Z, R, U, V: the third to sixth axes
inline constexpr std::size_t kExtraButtonCount = 14;  // C to P: the third to sixteenth buttons
inline constexpr std::size_t kHatDirectionCount = 4;  // Up, Right, Down, Left

// Their names, in the order of the records below.
inline constexpr std::string_view kExtraAxisLetters = "ZRUV";
inline constexpr char kFirstExtraButtonLetter = 'C';
inline constexpr std::array<std::string_view, kHatDirectionCount> kHatDirectionNames = {
    "Up", "Right", "Down", "Left"};

// As X and A are mapped, but sending nothing: what a control has until the user maps it.
inline constexpr MoveMsg kDefaultExtraAxis = {kEventNone, 0, 1, 0};
inline constexpr ButtonMsg kDefaultExtraButton = {kEventNone, 0, 64, 0, 127};

struct ExtraControls {
  std::array<MoveMsg, kExtraAxisCount> Axes = {kDefaultExtraAxis, kDefaultExtraAxis,
                                               kDefaultExtraAxis, kDefaultExtraAxis};
  // The last message sent for each axis: each is compared with its own only, as X and Y are.
  std::array<std::uint32_t, kExtraAxisCount> LastAxes = {};
  std::array<ButtonMsg, kExtraButtonCount> Buttons = [] {
    std::array<ButtonMsg, kExtraButtonCount> buttons{};
    buttons.fill(kDefaultExtraButton);
    return buttons;
  }();
  std::array<ButtonMsg, kHatDirectionCount> Hat = {kDefaultExtraButton, kDefaultExtraButton,
                                                   kDefaultExtraButton, kDefaultExtraButton};
};
