#include "platform/mm/joystick/joystick_directory.h"

#include <cstdlib>
#include <filesystem>

#include "platform/mm/joystick/joystick_device.h"
#include "platform/mm/joystick/virtual/virtual_joystick.h"

namespace mm {
namespace {

constexpr const char* kVirtualJoystickVariable = "VELVIX_VIRTUAL_JOYSTICK";

std::unique_ptr<VirtualJoystick> StartSharedVirtualJoystick() {
  const char* path = std::getenv(kVirtualJoystickVariable);
  std::error_code error;
  if (path == nullptr || !std::filesystem::is_regular_file(path, error)) {
    return nullptr;
  }
  return VirtualJoystick::Start(path);
}

}  // namespace

JoystickDirectory::JoystickDirectory() : sdl_(StartSharedVirtualJoystick()) {}

JoystickDirectory::~JoystickDirectory() {
  if (thread_.Started()) {
    thread_.Run([this] {
      {
        SdlJoystickLock lock;
        open_.clear();
      }
      sdl_.Stop();
    });
  }
}

std::string JoystickDirectory::UnlistedVirtualFifo() {
  const char* path = std::getenv(kVirtualJoystickVariable);
  std::error_code error;
  return path != nullptr && std::filesystem::is_fifo(path, error) ? path : "";
}

std::vector<JoystickListing> JoystickDirectory::List(
    const std::optional<JoystickIdentity>& chosen) {
  std::vector<JoystickListing> listing;
  thread_.Run([&] { listing = ListHere(chosen); });
  return listing;
}

std::optional<JoystickSample> JoystickDirectory::Read(int id) {
  std::optional<JoystickSample> sample;
  thread_.Run([&] {
    if (!sdl_.Start()) {
      return;
    }
    SdlJoystickLock lock;
    Update();
    if (const auto device = open_.find(id); device != open_.end()) {
      sample = device->second->Sample();
    }
  });
  return sample;
}

// Lets SDL look at the devices, closes those pulled out and opens those plugged in.
void JoystickDirectory::Update() {
  sdl_.Update();
  std::erase_if(open_, [](const auto& device) { return !device.second->Attached(); });
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (id >= 0 && !open_.contains(id)) {
      if (auto device = JoystickDevice::Open(index)) {
        open_.emplace(id, std::move(device));
      }
    }
  }
}

std::vector<JoystickListing> JoystickDirectory::ListHere(
    const std::optional<JoystickIdentity>& chosen) {
  std::vector<JoystickListing> listing;
  if (!sdl_.Start()) {
    return listing;
  }
  SdlJoystickLock lock;
  Update();
  const std::vector<JoystickIdentity> connected = ConnectedJoysticks();
  const int joystick1 = Joystick1Index(connected, chosen, DeviceIndexOf(sdl_.VirtualId()));
  for (int index = 0; index < static_cast<int>(connected.size()); ++index) {
    const auto device = open_.find(SDL_JoystickGetDeviceInstanceID(index));
    if (device == open_.end()) {
      continue;  // SDL could not open it: nothing to show of it
    }
    listing.push_back({.id = device->first,
                       .identity = connected[index],
                       .axes = device->second->Axes(),
                       .buttons = device->second->Buttons(),
                       .hats = device->second->Hats(),
                       .joystick1 = index == joystick1});
  }
  return listing;
}

}  // namespace mm
