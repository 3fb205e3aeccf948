/*
 * Reads one SDL joystick and translates its state into the driver's ranges and limits. The two
 * factories return null instead of an object without a joystick, so the other methods can use the
 * handle unchecked. Sample builds the raw reading first and passes it through the calibration only
 * if the object was made with one. The object owns its SDL open and its input descriptor, and
 * gives up both when destroyed.
 */
#include "platform/mm/joystick/joystick_device.h"

#include <algorithm>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/mm/joystick/joystick_identities.h"
#include "platform/mm/joystick/panel/joystick_settings.h"

namespace mm {
namespace {

constexpr std::uint16_t kMaxPosition = 65535;

// SDL's axis value in raw driver units: -32768 to 32767 becomes 0 to 65535.
std::uint16_t RawPosition(Sint16 value) {
  // The sum is done in int, so it cannot overflow Sint16: -32768 gives 0, 0 gives 32768 and 32767
  // gives 65535.
  return static_cast<std::uint16_t>(value + 32768);
}

}  // namespace

std::unique_ptr<JoystickDevice> JoystickDevice::OpenCalibrated(int index,
                                                               const JoystickSettings& settings) {
  SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (joystick == nullptr) {
    return nullptr;
  }
  // The calibration is looked up by guid alone, so devices with equal guids get the same one.
  const std::string guid = IdentityOf(joystick).guid;
  return std::make_unique<JoystickDevice>(joystick, settings.CalibrationOf(guid));
}

std::unique_ptr<JoystickDevice> JoystickDevice::Open(int index) {
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  return joystick != nullptr ? std::make_unique<JoystickDevice>(joystick, std::nullopt) : nullptr;
}

JoystickDevice::~JoystickDevice() {
#if defined(__linux__)
  // Empty means InputFd was never called, and -1 that it found no descriptor; neither is to be
  // closed.
  if (input_ && *input_ >= 0) {
    ::close(*input_);
  }
#endif
  SDL_JoystickClose(joystick_);
}

bool JoystickDevice::Attached() const {
  return SDL_JoystickGetAttached(joystick_) == SDL_TRUE;
}

SDL_JoystickID JoystickDevice::Id() const {
  return SDL_JoystickInstanceID(joystick_);
}

int JoystickDevice::InputFd() {
  if (!input_) {
    // Stored before the attempt, so a failure is remembered too: later calls return -1 without
    // trying the node again.
    input_ = -1;
#if defined(__linux__)
    if (const char* node = SDL_JoystickPath(joystick_); node != nullptr && *node != '\0') {
      input_ = ::open(node, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
#endif
  }
  return *input_;
}

JoystickIdentity JoystickDevice::Identity() const {
  return IdentityOf(joystick_);
}

JOYCAPS JoystickDevice::Caps() const {
  const char* name = SDL_JoystickName(joystick_);
  const int axes = std::min<int>(Axes(), JOY_MAXAXES);
  return {.wMid = SDL_JoystickGetVendor(joystick_),
          .wPid = SDL_JoystickGetProduct(joystick_),
          .szPname = name != nullptr ? name : "",
          .wXmin = 0,
          .wXmax = kMaxPosition,
          .wYmin = 0,
          .wYmax = kMaxPosition,
          .wZmin = 0,
          .wZmax = axes > 2 ? kMaxPosition : std::uint16_t{0},
          .wNumButtons = static_cast<std::uint16_t>(std::min<int>(Buttons(), JOY_MAXBUTTONS)),
          .wNumAxes = static_cast<std::uint16_t>(axes),
          .wNumHats = static_cast<std::uint16_t>(Hats() > 0 ? 1 : 0)};
}

int JoystickDevice::Axes() const {
  // SDL reports an error as a negative count; as 0 it makes the loops over axes do nothing.
  return std::max(SDL_JoystickNumAxes(joystick_), 0);
}

int JoystickDevice::Buttons() const {
  return std::max(SDL_JoystickNumButtons(joystick_), 0);
}

int JoystickDevice::Hats() const {
  return std::max(SDL_JoystickNumHats(joystick_), 0);
}

JoystickSample JoystickDevice::Sample() const {
  const JoystickSample raw = RawSample();
  return calibration_ ? Calibrated(raw, *calibration_) : raw;
}

JoystickSample JoystickDevice::RawSample() const {
  // X and Y are read whatever the axis count: SDL gives 0 for an axis the device lacks, which
  // becomes the centre, 32768.
  JoystickSample sample{.x = RawPosition(SDL_JoystickGetAxis(joystick_, 0)),
                        .y = RawPosition(SDL_JoystickGetAxis(joystick_, 1))};
  const int buttons = std::min<int>(JOY_MAXBUTTONS, Buttons());
  for (int button = 0; button < buttons; ++button) {
    if (SDL_JoystickGetButton(joystick_, button) != 0) {
      sample.buttons |= static_cast<std::uint16_t>(JOY_BUTTON1 << button);
    }
  }
  const int axes = std::min<int>(JOY_MAXAXES, Axes());
  for (int axis = 2; axis < axes; ++axis) {
    // X and Y have their own fields, so axis 2 goes to slot 0 and axis 3 to slot 1.
    sample.moreAxes[axis - 2] = RawPosition(SDL_JoystickGetAxis(joystick_, axis));
  }
  if (Hats() > 0) {
    // Only the first hat is read. The directions are separate bits, so a diagonal keeps two of
    // them.
    sample.hat = SDL_JoystickGetHat(joystick_, 0) &
                 (SDL_HAT_UP | SDL_HAT_RIGHT | SDL_HAT_DOWN | SDL_HAT_LEFT);
  }
  return sample;
}

}  // namespace mm
