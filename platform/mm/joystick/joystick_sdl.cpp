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

SdlJoysticks::SdlJoysticks(std::unique_ptr<VirtualJoystick> virtualJoystick)
    : virtual_(std::move(virtualJoystick)) {}

SdlJoysticks::~SdlJoysticks() = default;

bool SdlJoysticks::Start() {
  if (!tried_) {
    tried_ = true;
    try {
      sdl_ = std::make_unique<SdlJoystickSubsystem>();
    } catch (...) {  // out of memory: without SDL at all
      return false;
    }
    if (sdl_->Started() && virtual_) {
      SdlJoystickLock lock;
      if (!virtual_->Attach()) {
        virtual_.reset();
      }
    }
  }
  return sdl_ && sdl_->Started();
}

void SdlJoysticks::Stop() {
  if (sdl_ && sdl_->Started() && virtual_) {
    SdlJoystickLock lock;
    virtual_->Detach();
  }
  sdl_.reset();
}

SDL_JoystickID SdlJoysticks::VirtualId() const {
  return virtual_ ? virtual_->Id() : -1;
}

int SdlJoysticks::VirtualInputFd() const {
  return virtual_ ? virtual_->InputFd() : -1;
}

void SdlJoysticks::Update() {
  if (virtual_) {
    virtual_->ApplyNewest();
  }
  SDL_JoystickUpdate();
}

}  // namespace mm
