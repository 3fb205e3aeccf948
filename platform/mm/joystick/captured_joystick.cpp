/*
 * Turns one capture's samples into the messages for its window and carries the capture over
 * unplugs. The first Attach creates the polling; later ones only put a new device, descriptor and
 * wake mode in place, and Detach leaves polling and identity alone, so the schedule survives a
 * replug. After each Sample, PlanFrom takes the next due time from that same polling.
 */
#include "platform/mm/joystick/captured_joystick.h"

#include <algorithm>

namespace mm {
namespace {

// The further axes the capture reports: those the device has beyond X and Y, up to V.
std::size_t MoreAxesOf(const JoystickDevice& device) {
  // With 1 axis the difference is -1, and the clamp to 0 keeps the cast from wrapping to a huge
  // count; 3 axes give 1.
  return static_cast<std::size_t>(std::clamp(device.Axes() - 2, 0, JOY_MAXAXES - 2));
}

}  // namespace

CapturedJoystick::CapturedJoystick(std::uint16_t joyId, HWND window,
                                   std::chrono::milliseconds period, bool changedOnly,
                                   JoystickSettings settings, JoystickClock::time_point now)
    : joyId_(joyId),
      window_(window),
      period_(period),
      changedOnly_(changedOnly),
      settings_(std::move(settings)),
      due_(now) {}

void CapturedJoystick::Attach(std::unique_ptr<JoystickDevice> device,
                              const JoystickIdentity& identity, int input,
                              JoystickClock::time_point now) {
  if (!polling_) {
    // The axis count is read here, before device is moved from below, and stays that of the first
    // device.
    polling_ =
        std::make_unique<JoystickPolling>(window_, period_, changedOnly_, now, MoreAxesOf(*device));
    identity_ = identity;
  }
  device_ = std::move(device);
  watched_ = input;
  wake_ = input >= 0 ? JoystickWake::OnInput : JoystickWake::EveryTick;
}

void CapturedJoystick::Detach() {
  device_.reset();
  watched_ = -1;
}

const std::vector<JoystickPost>& CapturedJoystick::Sample(
    JoystickClock::time_point now, const std::optional<JoystickSample>& sample,
    std::uint16_t threshold) {
  if (!polling_) {
    return none_;
  }
  // True when nothing changed: a sample while not away, or none while away. Otherwise the device
  // has just gone or come back, and a notice must join the polled messages.
  if (sample.has_value() != away_) {
    return sample ? polling_->Sample(now, *sample, threshold, wake_)
                  : polling_->Unplugged(now, wake_);
  }
  const JoystickPost notice = {.message = WM_DEVICECHANGE,
                               .wParam = sample ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE,
                               .lParam = joyId_,
                               .replacing = false};
  posts_.clear();
  if (sample) {
    posts_.push_back(notice);
  }
  const std::vector<JoystickPost>& polled =
      sample ? polling_->Sample(now, *sample, threshold, wake_) : polling_->Unplugged(now, wake_);
  posts_.insert(posts_.end(), polled.begin(), polled.end());
  if (!sample) {
    posts_.push_back(notice);
  }
  // From here on the next call takes the short path above, so each change is announced once.
  away_ = !sample;
  return posts_;
}

const std::vector<JoystickPost>& CapturedJoystick::Release() {
  return polling_ ? polling_->Release() : none_;
}

void CapturedJoystick::PlanFrom(JoystickClock::time_point now, JoystickClock::duration detection) {
  due_ = NextDeviceLook(now, detection);
  if (polling_) {
    if (const std::optional<JoystickClock::time_point> next = polling_->NextSample()) {
      due_ = std::min(due_, *next);
    }
  }
}

}  // namespace mm
