#include "platform/mm/joystick/joystick_sdl.h"

#include "platform/mm/joystick/virtual/virtual_joystick.h"

namespace mm {

SdlJoystickSubsystem::SdlJoystickSubsystem() {
  // The program's signals are its own, and no SDL window will ever have the focus that SDL
  // otherwise wants before it reports joystick input.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Devices are read through the kernel's event devices, which any number of programs read at
  // once, never through raw HID, where SDL would talk to the controller (lights, report modes)
  // and so disturb another program reading it. Every user of this class sets the same, so a
  // device has the same GUID in Velvix and in the Joystick Panel.
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  if (started_) {
    // The driver reads the state after each update and never pumps SDL's event queue, which
    // would otherwise fill up with joystick events.
    SDL_JoystickEventState(SDL_IGNORE);
  }
}

SdlJoystickSubsystem::~SdlJoystickSubsystem() {
  if (!started_) {
    return;
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
    SDL_Quit();  // the last user of SDL: let it free what it keeps outside its subsystems
  }
}

SdlJoysticks::SdlJoysticks(std::vector<std::unique_ptr<VirtualJoystick>> virtualJoysticks)
    : virtual_(std::move(virtualJoysticks)) {}

SdlJoysticks::~SdlJoysticks() = default;

bool SdlJoysticks::Start() {
  if (!tried_) {
    tried_ = true;
    try {
      sdl_ = std::make_unique<SdlJoystickSubsystem>();
    } catch (...) {  // out of memory: without SDL at all
      return false;
    }
    if (sdl_->Started()) {
      SdlJoystickLock lock;
      std::erase_if(virtual_, [](const auto& joystick) { return !joystick->Attach(); });
    }
  }
  return sdl_ && sdl_->Started();
}

void SdlJoysticks::Stop() {
  if (sdl_ && sdl_->Started()) {
    SdlJoystickLock lock;
    for (const auto& joystick : virtual_) {
      joystick->Detach();
    }
  }
  sdl_.reset();
}

std::vector<SDL_JoystickID> SdlJoysticks::VirtualIds() const {
  std::vector<SDL_JoystickID> ids;
  for (const auto& joystick : virtual_) {
    if (joystick->Id() >= 0) {
      ids.push_back(joystick->Id());
    }
  }
  return ids;
}

int SdlJoysticks::VirtualInputFd(SDL_JoystickID id) const {
  for (const auto& joystick : virtual_) {
    if (id >= 0 && joystick->Id() == id) {
      return joystick->InputFd();
    }
  }
  return -1;
}

void SdlJoysticks::Update() {
  for (const auto& joystick : virtual_) {
    joystick->ApplyNewest();
  }
  SDL_JoystickUpdate();
}

}  // namespace mm
