/*
 * Keeps the connected devices open and answers the panel's questions about them. List and Read
 * hand their work to the thread and wait for its result. There each starts SDL if needed, takes
 * the joystick lock and calls Update, so that the map of open devices matches what SDL has now
 * before anything is looked up in it.
 */
#include "platform/mm/joystick/joystick_directory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/mm/joystick/joystick_device.h"
#include "platform/mm/joystick/virtual/virtual_joystick.h"
#include "platform/mm/joystick/virtual/virtual_joystick_paths.h"

namespace mm {

JoystickDirectory::JoystickDirectory() : sdl_(StartVirtualJoysticks(true)) {}

JoystickDirectory::~JoystickDirectory() {
  // Devices are opened only in tasks on the thread, so if it never started there is nothing to
  // close.
  if (thread_.Started()) {
    thread_.Run([this] {
      {
        SdlJoystickLock lock;
        // The devices go before SDL stops, because their destructor still calls SDL, and under the
        // lock that closing them needs.
        open_.clear();
      }
      sdl_.Stop();
    });
  }
}

std::vector<std::string> JoystickDirectory::UnlistedVirtualFifos() {
  const char* value = std::getenv("VELVIX_VIRTUAL_JOYSTICK");
  std::vector<std::string> fifos;
  for (const std::string& path : SplitVirtualJoystickPaths(value != nullptr ? value : "").paths) {
    std::error_code error;
    // With the error code, a path that is missing or unreadable counts as no FIFO instead of
    // throwing.
    if (std::filesystem::is_fifo(path, error)) {
      fifos.push_back(path);
    }
  }
  return fifos;
}

std::vector<JoystickListing> JoystickDirectory::List(const JoystickChoices& chosen) {
  std::vector<JoystickListing> listing;
  thread_.Run([&] { listing = ListHere(chosen); });
  return listing;
}

std::optional<JoystickSample> JoystickDirectory::Read(int id) {
  return Read(std::vector<int>{id}).front();
}

std::vector<std::optional<JoystickSample>> JoystickDirectory::Read(const std::vector<int>& ids) {
  // Sized in advance, so an id that is not open, or a failed SDL start, leaves nullopt in its own
  // place; the single-id Read relies on this for front().
  std::vector<std::optional<JoystickSample>> samples(ids.size());
  thread_.Run([&] {
    if (!sdl_.Start()) {
      return;
    }
    SdlJoystickLock lock;
    Update();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (const auto device = open_.find(ids[i]); device != open_.end()) {
        samples[i] = device->second->Sample();
      }
    }
  });
  return samples;
}

// Lets SDL look at the devices, closes those pulled out and opens those plugged in.
void JoystickDirectory::Update() {
  sdl_.Update();
  // Instance ids are the keys because SDL's device indexes shift as devices come and go.
  std::erase_if(open_, [](const auto& device) { return !device.second->Attached(); });
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (id >= 0 && !open_.contains(id)) {
      // A device that fails to open is not recorded, so the next Update tries it again.
      if (auto device = JoystickDevice::Open(index)) {
        open_.emplace(id, std::move(device));
      }
    }
  }
}

std::vector<JoystickListing> JoystickDirectory::ListHere(const JoystickChoices& chosen) {
  std::vector<JoystickListing> listing;
  if (!sdl_.Start()) {
    return listing;
  }
  SdlJoystickLock lock;
  Update();
  const std::vector<JoystickIdentity> connected = identities_.Connected();
  const auto joysticks = JoystickIndexesNow(connected, chosen, sdl_);
  const auto joystickOf = [&](int index) {
    const auto found = std::find(joysticks.begin(), joysticks.end(), index);
    // The place in the driver's list plus one: if that list starts 2, 0, then device 2 is joystick
    // 1, device 0 is joystick 2, and device 1, not found, gets 0.
    return found != joysticks.end() ? static_cast<int>(found - joysticks.begin()) + 1 : 0;
  };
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
                       .joystick = joystickOf(index)});
  }
  return listing;
}

}  // namespace mm
