#include "platform/mm/joystick/joystick_driver.h"

#include <algorithm>
#include <cstdlib>

#include "platform/mm/joystick/joystick_device.h"
#include "platform/mm/joystick/joystick_polling.h"
#include "platform/mm/joystick/virtual/virtual_joystick.h"

namespace mm {
namespace {

std::unique_ptr<VirtualJoystick> StartVirtualJoystick() {
  const char* path = std::getenv("VELVIX_VIRTUAL_JOYSTICK");
  return path != nullptr && *path != '\0' ? VirtualJoystick::Start(path) : nullptr;
}

// How often SDL looks for devices plugged in and pulled out while joystick 1 gives no input: a
// device that wakes the driver with its input is seen at once when its descriptor hangs up, so
// this only finds one that comes back or a change the descriptor does not tell.
constexpr auto kDeviceDetection = std::chrono::milliseconds(250);

// The further axes the capture reports: those the device has beyond X and Y, up to V.
std::size_t MoreAxesOf(const JoystickDevice& device) {
  return static_cast<std::size_t>(std::clamp(device.Axes() - 2, 0, JOY_MAXAXES - 2));
}

}  // namespace

JoystickDriver::JoystickDriver(MessagePoster poster)
    : poster_(std::move(poster)),
      settingsPath_(JoystickSettingsPath()),
      sdl_(StartVirtualJoystick()) {}

JoystickDriver::~JoystickDriver() {
  if (thread_.Started()) {
    thread_.Run([this] {
      EndCapture();
      sdl_.Stop();
    });
  }
}

MMRESULT JoystickDriver::joyGetDevCaps(std::uint16_t joyId, JOYCAPS& caps) {
  if (joyId != JOYSTICKID1) {
    return JOYERR_PARMS;
  }
  const JoystickSettings settings = JoystickSettings::Read(settingsPath_);
  MMRESULT result = JOYERR_UNPLUGGED;
  thread_.Run([&] { result = CapsHere(settings, caps); });
  return result;
}

MMRESULT JoystickDriver::joySetCapture(HWND window, std::uint16_t joyId, std::uint16_t period,
                                       bool changed) {
  if (joyId != JOYSTICKID1 || window == 0) {
    return JOYERR_PARMS;
  }
  // Read here rather than on the driver thread, whose polls the disk is not to hold up.
  const JoystickSettings settings = JoystickSettings::Read(settingsPath_);
  MMRESULT result = JOYERR_UNPLUGGED;
  thread_.Run([&] { result = CaptureHere(settings, window, period, changed); });
  return result;
}

MMRESULT JoystickDriver::joySetThreshold(std::uint16_t joyId, std::uint16_t threshold) {
  if (joyId != JOYSTICKID1) {
    return JOYERR_PARMS;
  }
  threshold_ = threshold;  // read by every poll, so it applies from the next one
  return MMSYSERR_NOERROR;
}

MMRESULT JoystickDriver::joyReleaseCapture(std::uint16_t joyId) {
  if (joyId != JOYSTICKID1) {
    return JOYERR_PARMS;
  }
  if (thread_.Started()) {
    // Tasks run between polls, so once this one is done no poll of the capture is under way
    // and none will come: nothing reaches the window after the return.
    thread_.Run([this] { ReleaseHere(); });
  }
  return MMSYSERR_NOERROR;
}

MMRESULT JoystickDriver::CapsHere(const JoystickSettings& settings, JOYCAPS& caps) {
  if (!sdl_.Start()) {
    return JOYERR_UNPLUGGED;
  }
  SdlJoystickLock lock;
  sdl_.Update();
  const auto device = OpenJoystick1(settings);
  if (!device) {
    return JOYERR_UNPLUGGED;
  }
  caps = device->Caps();
  caps.wPeriodMin = kJoystickPeriodMin;
  caps.wPeriodMax = kJoystickPeriodMax;
  return MMSYSERR_NOERROR;
}

MMRESULT JoystickDriver::CaptureHere(const JoystickSettings& settings, HWND window,
                                     std::uint16_t period, bool changed) {
  if (capture_) {
    return JOYERR_NOCANDO;
  }
  if (period < kJoystickPeriodMin || period > kJoystickPeriodMax) {
    return JOYERR_PARMS;
  }
  if (!sdl_.Start()) {
    return JOYERR_UNPLUGGED;
  }
  std::size_t moreAxes = 0;
  {
    SdlJoystickLock lock;
    sdl_.Update();
    device_ = OpenJoystick1(settings);
    if (!device_) {
      return JOYERR_UNPLUGGED;
    }
    captureDevice_ = device_->Identity();
    moreAxes = MoreAxesOf(*device_);
  }
  captureSettings_ = settings;
  capture_ = std::make_unique<JoystickPolling>(window, std::chrono::milliseconds(period), changed,
                                               JoystickClock::now(), moreAxes);
  WatchDevice();
  ScheduleSample(JoystickClock::now());
  return MMSYSERR_NOERROR;
}

void JoystickDriver::ReleaseHere() {
  if (capture_) {
    Deliver(capture_->Release());  // a window that is gone has nothing to release
  }
  EndCapture();
}

void JoystickDriver::EndCapture() {
  thread_.Cancel();
  capture_.reset();
  CloseDevice();
}

// Unwatched before it closes, so that the wait never polls a descriptor that is gone.
void JoystickDriver::CloseDevice() {
  thread_.Watch({}, nullptr);
  if (device_) {
    SdlJoystickLock lock;
    device_.reset();
  }
}

// The device's input wakes the driver: the virtual joystick's signal, a real device's node;
// without either, the device is sampled at every tick.
void JoystickDriver::WatchDevice() {
  const int input = device_->Id() == sdl_.VirtualId() ? sdl_.VirtualInputFd() : device_->InputFd();
  wake_ = input >= 0 ? JoystickWake::OnInput : JoystickWake::EveryTick;
  thread_.Watch({input}, [this](JoystickClock::time_point now) { Poll(now); });
}

// The capture's next sample, or SDL's next look for devices if that comes first.
void JoystickDriver::ScheduleSample(JoystickClock::time_point now) {
  JoystickClock::time_point due = now + kDeviceDetection;
  if (const std::optional<JoystickClock::time_point> next = capture_->NextSample()) {
    due = std::min(due, *next);
  }
  thread_.Schedule(due, [this](JoystickClock::time_point at) { Poll(at); });
}

void JoystickDriver::Poll(JoystickClock::time_point now) {
  try {
    JoystickSample sample;
    // Unplugged, the capture stays and waits for joystick 1 to come back.
    const bool connected = ReadJoystick1(sample);
    if (!Deliver(connected ? capture_->Sample(now, sample, threshold_, wake_)
                           : capture_->Unplugged(now, wake_))) {
      EndCapture();  // the window is gone: never post to it again
      return;
    }
    ScheduleSample(now);
  } catch (...) {
    EndCapture();
  }
}

// The device the capture began with, with the calibration it began with. Pulled out, it is
// waited for, and no other device stands in: a second controller on the desk must not start
// playing in the middle of a piece.
bool JoystickDriver::ReadJoystick1(JoystickSample& sample) {
  SdlJoystickLock lock;
  sdl_.Update();
  if (device_ && !device_->Attached()) {
    CloseDevice();
  }
  if (!device_) {
    device_ = JoystickDevice::OpenDevice(captureDevice_, captureSettings_);
    if (!device_) {
      return false;
    }
    WatchDevice();
  }
  sample = device_->Sample();
  return true;
}

// Beside the panel's choice, the virtual joystick, asked for by name, is joystick 1 even beside
// a real device, so that a script drives Velvix also on a machine with a gamepad plugged in.
std::unique_ptr<JoystickDevice> JoystickDriver::OpenJoystick1(const JoystickSettings& settings) {
  return JoystickDevice::OpenJoystick1(settings, sdl_.VirtualId());
}

// False as soon as a post fails: the rest of the sample's messages are not tried.
bool JoystickDriver::Deliver(const std::vector<JoystickPost>& posts) {
  const HWND window = capture_->Window();
  for (const JoystickPost& post : posts) {
    const MessagePoster::Post& send = post.replacing ? poster_.postReplacing : poster_.post;
    const bool posted = send(window, post.message, post.wParam, post.lParam);
    if (!posted) {
      return false;
    }
  }
  return true;
}

}  // namespace mm
