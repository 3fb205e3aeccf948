/*
 * Carries states from a reader's thread to an SDL virtual joystick. Start ties a reader to Keep,
 * which stores the newest state under the mutex, raises fresh_ and signals the eventfd;
 * ApplyNewest later takes that state and sets it in SDL. Attach must come before ApplyNewest has
 * any effect, and states read earlier wait in newest_ until then.
 */
#include "platform/mm/joystick/virtual/virtual_joystick.h"

#include "platform/mm/joystick/virtual/virtual_joystick_paths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#if defined(__linux__)
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace mm {
namespace {

constexpr int kAxes = 6;  // X, Y, Z, R, U, V
constexpr int kButtons = 16;
constexpr int kHats = 1;

// From the driver's units back to SDL's, the inverse of what the driver reports.
Sint16 SdlPosition(std::uint16_t position) {
  // 0 becomes -32768, the centre 32768 becomes 0 and 65535 becomes 32767.
  return static_cast<Sint16>(position - 32768);
}

void ToStandardError(const std::string& message) {
  std::fprintf(stderr, "velvix: virtual joystick: %s\n", message.c_str());
}

}  // namespace

// SDL detaches by device index, which shifts as devices come and go, so the lasting instance id is
// looked up first.
void DetachVirtualJoystick(SDL_JoystickID id) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      SDL_JoystickDetachVirtual(index);
      return;
    }
  }
}

std::vector<std::unique_ptr<VirtualJoystick>> StartVirtualJoysticks(bool regularFilesOnly) {
  const char* value = std::getenv("VELVIX_VIRTUAL_JOYSTICK");
  const VirtualJoystickPaths split = SplitVirtualJoystickPaths(value != nullptr ? value : "");
  for (const std::string& path : split.leftOut) {
    ToStandardError("VELVIX_VIRTUAL_JOYSTICK names more than " +
                    std::to_string(kMaxVirtualJoysticks) + " paths; left out: " + path);
  }
  std::vector<std::unique_ptr<VirtualJoystick>> started;
  for (std::size_t place = 0; place < split.paths.size(); ++place) {
    const std::string& path = split.paths[place];
    std::error_code error;
    if (regularFilesOnly && !std::filesystem::is_regular_file(path, error)) {
      // The place still counts: if the first of two paths is skipped, the second is started as
      // "Velvix virtual joystick 2".
      continue;
    }
    if (auto device = VirtualJoystick::Start(path, VirtualJoystickName(place))) {
      started.push_back(std::move(device));
    }
  }
  return started;
}

VirtualJoystick::VirtualJoystick(std::string name) : name_(std::move(name)) {
#if defined(__linux__)
  input_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

VirtualJoystick::~VirtualJoystick() {
  // Destroying the reader joins its thread, which may be in Keep writing to input_; closing the
  // descriptor must wait for that.
  reader_.reset();  // no line is kept after this
#if defined(__linux__)
  if (input_ >= 0) {
    ::close(input_);
  }
#endif
}

std::unique_ptr<VirtualJoystick> VirtualJoystick::Start(const std::string& path, std::string name) {
  try {
    auto device = std::make_unique<VirtualJoystick>(std::move(name));
    // The plain pointer stays good when the unique_ptr is moved to the caller, as the object
    // itself does not move, and its destructor stops the reader first.
    VirtualJoystick* const kept = device.get();
    device->reader_ = std::make_unique<VirtualJoystickReader>(
        path, [kept](const VirtualJoystickState& state) { kept->Keep(state); }, ToStandardError);
    return device;
  } catch (...) {
    ToStandardError("cannot start reading " + path);
    return nullptr;
  }
}

bool VirtualJoystick::Attach() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
  desc.naxes = kAxes;
  desc.nbuttons = kButtons;
  desc.nhats = kHats;
  desc.name = name_.c_str();  // SDL keeps a copy
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (joystick_ == nullptr) {
    if (index >= 0) {
      // Attached but not opened: taken out again, so that SDL lists no device that this object
      // does not hold.
      SDL_JoystickDetachVirtual(index);
    }
    ToStandardError(std::string("SDL refused it: ") + SDL_GetError());
    return false;
  }
  id_ = SDL_JoystickInstanceID(joystick_);
  // With nothing read yet, newest_ is empty and ApplyNewest leaves SDL's state alone.
  fresh_ = true;  // whatever was read before SDL had the device
  ApplyNewest();
  return true;
}

void VirtualJoystick::Detach() {
  if (joystick_ != nullptr) {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    DetachVirtualJoystick(id_);
    id_ = -1;
  }
}

void VirtualJoystick::Keep(const VirtualJoystickState& state) {
  std::lock_guard lock(mutex_);
  // Replaces a state not yet taken, so of several lines between two updates only the last reaches
  // SDL.
  newest_ = state;
  fresh_.store(true, std::memory_order_release);
#if defined(__linux__)
  const std::uint64_t one = 1;
  if (input_ >= 0) {
    // The result can be ignored: the write would block only with the counter near its limit, and
    // then the descriptor is readable already.
    [[maybe_unused]] const ssize_t written = ::write(input_, &one, sizeof one);
  }
#endif
}

void VirtualJoystick::ApplyNewest() {
  if (joystick_ == nullptr || !fresh_.load(std::memory_order_acquire)) {
    return;
  }
  std::optional<VirtualJoystickState> state;
  {
    std::lock_guard lock(mutex_);
    // The swap leaves newest_ empty. Clearing fresh_ under the same lock means that a Keep coming
    // after it raises the flag again and no state is lost.
    state.swap(newest_);
    fresh_.store(false, std::memory_order_relaxed);
  }
  if (!state) {
    return;
  }
  SDL_JoystickSetVirtualAxis(joystick_, 0, SdlPosition(state->x));
  SDL_JoystickSetVirtualAxis(joystick_, 1, SdlPosition(state->y));
  for (int axis = 2; axis < kAxes; ++axis) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, SdlPosition(state->moreAxes[axis - 2]));
  }
  for (int button = 0; button < kButtons; ++button) {
    // The shift binds before the &: buttons 5 (binary 101) presses buttons 0 and 2.
    const bool down = (state->buttons >> button & 1) != 0;
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  SDL_JoystickSetVirtualHat(joystick_, 0, state->hat);
}

}  // namespace mm
