/*
 * Attaches a virtual device and opens it, feeds it input through the opened handle, then closes
 * and detaches it, taking SDL's joystick lock for each step.
 */
#include "tests/support/sdl_test_pad.h"

namespace {

constexpr int kButtons = 4;

}  // namespace

bool SdlTestPad::Plug(const char* name, Sint16 x, Sint16 y, std::uint8_t buttons) {
  mm::SdlJoystickLock lock;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 2;
  desc.nbuttons = kButtons;
  desc.name = name;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (joystick_ == nullptr) {
    return false;
  }
  // Move takes the lock again while this function still holds it, so the lock has to be recursive.
  Move(x, y, buttons);
  return true;
}

void SdlTestPad::Move(Sint16 x, Sint16 y, std::uint8_t buttons) {
  mm::SdlJoystickLock lock;
  SDL_JoystickSetVirtualAxis(joystick_, 0, x);
  SDL_JoystickSetVirtualAxis(joystick_, 1, y);
  for (int button = 0; button < kButtons; ++button) {
    // A value of 5, binary 0101, presses buttons 0 and 2 and releases 1 and 3.
    SDL_JoystickSetVirtualButton(joystick_, button, (buttons >> button & 1) != 0);
  }
}

void SdlTestPad::Unplug() {
  mm::SdlJoystickLock lock;
  if (joystick_ != nullptr) {
    // The id is read first because the handle is invalid once closed.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    mm::DetachVirtualJoystick(id);
  }
}

int SdlTestPad::ConnectedCount() {
  mm::SdlJoystickSubsystem sdl;
  mm::SdlJoystickLock lock;
  return SDL_NumJoysticks();
}
