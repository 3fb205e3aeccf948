#include "platform/mm/joystick/joystick_driver.h"

#include <algorithm>

#include "platform/mm/joystick/captured_joystick.h"
#include "platform/mm/joystick/joystick_device.h"
#include "platform/mm/joystick/joystick_polling.h"
#include "platform/mm/joystick/virtual/virtual_joystick.h"

namespace mm {
namespace {

bool IsJoystick(std::uint16_t joyId) {
  return joyId < JOY_MAXJOYSTICKS;
}

}  // namespace

JoystickDriver::JoystickDriver(MessagePoster poster)
    : poster_(std::move(poster)),
      settingsPath_(JoystickSettingsPath()),
      sdl_(StartVirtualJoysticks(false)) {}

JoystickDriver::~JoystickDriver() {
  if (thread_.Started()) {
    thread_.Run([this] {
      for (std::uint16_t joyId = 0; joyId < JOY_MAXJOYSTICKS; ++joyId) {
        EndCapture(joyId);
      }
      sdl_.Stop();
    });
  }
}

MMRESULT JoystickDriver::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  if (!IsJoystick(joyId)) {
    return JOYERR_PARMS;
  }
  const JoystickSettings settings = JoystickSettings::Read(settingsPath_);
  MMRESULT result = JOYERR_UNPLUGGED;
  thread_.Run([&] { result = CapsHere(joyId, settings, caps); });
  return result;
}

MMRESULT JoystickDriver::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                       bool changed) {
  if (!IsJoystick(joyId) || window == 0) {
    return JOYERR_PARMS;
  }
  // Read here rather than on the driver thread, whose polls the disk is not to hold up.
  const JoystickSettings settings = JoystickSettings::Read(settingsPath_);
  MMRESULT result = JOYERR_UNPLUGGED;
  thread_.Run([&] { result = CaptureHere(joyId, settings, window, period, changed); });
  return result;
}

MMRESULT JoystickDriver::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  if (!IsJoystick(joyId)) {
    return JOYERR_PARMS;
  }
  thresholds_[joyId] = threshold;  // read by every poll, so it applies from the next one
  return MMSYSERR_NOERROR;
}

MMRESULT JoystickDriver::joyReleaseCapture(std::uint16_t joyId) {
  if (!IsJoystick(joyId)) {
    return JOYERR_PARMS;
  }
  if (thread_.Started()) {
    // Tasks run between polls, so once this one is done no poll of the capture is under way
    // and none will come: nothing reaches the window after the return.
    thread_.Run([this, joyId] { ReleaseHere(joyId); });
  }
  return MMSYSERR_NOERROR;
}

MMRESULT JoystickDriver::CapsHere(std::uint16_t joyId, const JoystickSettings& settings,
                                  JOYCAPS& caps) {
  if (!sdl_.Start()) {
    return JOYERR_UNPLUGGED;
  }
  SdlJoystickLock lock;
  sdl_.Update();
  const int index = JoystickIndexesNow(identities_.Connected(), settings.Choices(), sdl_)[joyId];
  const auto device = index >= 0 ? JoystickDevice::Open(index) : nullptr;
  if (!device) {
    return JOYERR_UNPLUGGED;
  }
  caps = device->Caps();
  caps.wPeriodMin = kJoystickPeriodMin;
  caps.wPeriodMax = kJoystickPeriodMax;
  return MMSYSERR_NOERROR;
}

MMRESULT JoystickDriver::CaptureHere(std::uint16_t joyId, const JoystickSettings& settings,
                                     HWND window, std::uint16_t period, bool changed) {
  if (captures_[joyId]) {
    return JOYERR_NOCANDO;
  }
  if (period < kJoystickPeriodMin || period > kJoystickPeriodMax) {
    return JOYERR_PARMS;
  }
  if (!sdl_.Start()) {
    return JOYERR_UNPLUGGED;
  }
  const JoystickClock::time_point now = JoystickClock::now();
  auto capture = std::make_unique<CapturedJoystick>(
      joyId, window, std::chrono::milliseconds(period), changed, settings, now);
  {
    SdlJoystickLock lock;
    sdl_.Update();
    const std::vector<JoystickIdentity> connected = identities_.Connected();
    if (joyId == JOYSTICKID1 &&
        JoystickIndexesNow(connected, settings.Choices(), sdl_)[JOYSTICKID1] < 0) {
      return JOYERR_UNPLUGGED;
    }
    Attach(*capture, connected, now);
  }
  captures_[joyId] = std::move(capture);  // its first sample is due at once
  WatchAndSchedule();
  return MMSYSERR_NOERROR;
}

void JoystickDriver::ReleaseHere(std::uint16_t joyId) {
  if (captures_[joyId]) {
    Deliver(*captures_[joyId], captures_[joyId]->Release());  // a window gone has nothing held
  }
  EndCapture(joyId);
}

void JoystickDriver::EndCapture(std::uint16_t joyId) {
  if (!captures_[joyId]) {
    return;
  }
  {
    SdlJoystickLock lock;
    captures_[joyId].reset();
  }
  WatchAndSchedule();
}

// SDL is updated once; then each capture that is due or whose descriptor woke the thread is
// sampled, and posts what its sample calls for, on its own: a capture that fails ends alone.
void JoystickDriver::Poll(JoystickClock::time_point now, const std::vector<int>& ready) {
  std::array<bool, JOY_MAXJOYSTICKS> polled{};
  std::array<std::optional<JoystickSample>, JOY_MAXJOYSTICKS> samples;
  {
    SdlJoystickLock lock;
    sdl_.Update();
    for (std::uint16_t joyId = 0; joyId < JOY_MAXJOYSTICKS; ++joyId) {
      CapturedJoystick* const capture = captures_[joyId].get();
      if (capture == nullptr) {
        continue;
      }
      const bool woken = capture->Watched() >= 0 &&
                         std::find(ready.begin(), ready.end(), capture->Watched()) != ready.end();
      if (woken || capture->Due() <= now) {
        polled[joyId] = true;
        try {
          if (JoystickDevice* const device = KeepDeviceOpen(*capture, now)) {
            samples[joyId] = device->Sample();
          }
        } catch (...) {
          polled[joyId] = false;
          captures_[joyId].reset();
          rewatch_ = true;
        }
      }
    }
  }
  for (std::uint16_t joyId = 0; joyId < JOY_MAXJOYSTICKS; ++joyId) {
    if (!polled[joyId]) {
      continue;
    }
    CapturedJoystick& capture = *captures_[joyId];
    try {
      const std::uint16_t threshold = thresholds_[joyId];
      if (!Deliver(capture, capture.Sample(now, samples[joyId], threshold))) {
        EndCapture(joyId);  // the window is gone: never post to it again
        continue;
      }
      capture.PlanFrom(now, kDeviceDetection);
    } catch (...) {
      EndCapture(joyId);
    }
  }
  WatchAndSchedule();
}

// The capture's device, open while SDL has it; nullptr while it is not connected. Pulled out, it
// is closed and waited for, and no other device stands in: a second controller on the desk must
// not start playing in the middle of a piece. A capture without a device yet takes the one that
// is its joystick now, once no other capture plays from it.
JoystickDevice* JoystickDriver::KeepDeviceOpen(CapturedJoystick& capture,
                                               JoystickClock::time_point now) {
  if (capture.Open() != nullptr && !capture.Open()->Attached()) {
    capture.Detach();
    rewatch_ = true;
  }
  if (capture.Open() == nullptr) {
    Attach(capture, identities_.Connected(), now);
  }
  return capture.Open();
}

// Opens the capture's device, if it is connected: the one it plays from, or before it has one,
// the one that is its joystick now.
void JoystickDriver::Attach(CapturedJoystick& capture,
                            const std::vector<JoystickIdentity>& connected,
                            JoystickClock::time_point now) {
  const int index = FindDevice(capture, connected);
  auto device = JoystickDevice::OpenCalibrated(index, capture.Settings());
  if (device) {
    const int input = InputOf(*device);
    capture.Attach(std::move(device), connected[static_cast<std::size_t>(index)], input, now);
    rewatch_ = true;
  }
}

int JoystickDriver::FindDevice(const CapturedJoystick& capture,
                               const std::vector<JoystickIdentity>& connected) {
  const std::vector<bool> held = HeldByOthers(capture, connected.size());
  if (capture.Device()) {
    return IndexOfDevice(connected, *capture.Device(), held);
  }
  const int index =
      JoystickIndexesNow(connected, capture.Settings().Choices(), sdl_)[capture.JoyId()];
  return index >= 0 && !held[static_cast<std::size_t>(index)] ? index : -1;
}

// The devices, by SDL's device index, that the other captures play from now.
std::vector<bool> JoystickDriver::HeldByOthers(const CapturedJoystick& capture,
                                               std::size_t connected) const {
  std::vector<bool> held(connected, false);
  for (const auto& other : captures_) {
    if (other && other.get() != &capture && other->Open() != nullptr) {
      const int index = DeviceIndexOf(other->Open()->Id());
      if (index >= 0 && static_cast<std::size_t>(index) < connected) {
        held[static_cast<std::size_t>(index)] = true;
      }
    }
  }
  return held;
}

// The device's input wakes the driver: a virtual joystick's signal, a real device's node;
// without either, the device is sampled at every tick.
int JoystickDriver::InputOf(JoystickDevice& device) {
  const int virtualInput = sdl_.VirtualInputFd(device.Id());
  return virtualInput >= 0 ? virtualInput : device.InputFd();
}

// The descriptors of the open devices are watched, and the thread is woken for the capture due
// first. The list is handed to the thread again only when a device came or went, since a wait
// stops watching a descriptor that hung up: a device opened again may have the number of the one
// closed before it, which the wait must watch anew.
void JoystickDriver::WatchAndSchedule() {
  std::vector<int> watched;
  std::optional<JoystickClock::time_point> due;
  for (const auto& capture : captures_) {
    if (capture) {
      if (capture->Watched() >= 0) {
        watched.push_back(capture->Watched());
      }
      due = due ? std::min(*due, capture->Due()) : capture->Due();
    }
  }
  if (rewatch_ || watched != watched_) {
    rewatch_ = false;
    watched_ = watched;
    thread_.Watch(std::move(watched), [this](JoystickClock::time_point now,
                                             const std::vector<int>& ready) { Poll(now, ready); });
  }
  if (due) {
    thread_.Schedule(*due, [this](JoystickClock::time_point now) { Poll(now, {}); });
  } else {
    thread_.Cancel();
  }
}

// False as soon as a post fails: the rest of the sample's messages are not tried.
bool JoystickDriver::Deliver(const CapturedJoystick& capture,
                             const std::vector<JoystickPost>& posts) {
  for (const JoystickPost& post : posts) {
    // The device's notices have one number for every joystick, and go only when asked for.
    const bool notice = post.message == WM_DEVICECHANGE;
    if (notice && !poster_.notify) {
      continue;
    }
    const MessagePoster::Post& send =
        notice ? poster_.notify : (post.replacing ? poster_.postReplacing : poster_.post);
    const std::uint16_t message = notice ? post.message : JoyMessage(capture.JoyId(), post.message);
    const bool posted = send(capture.Window(), message, post.wParam, post.lParam);
    if (!posted) {
      return false;
    }
  }
  return true;
}

}  // namespace mm
