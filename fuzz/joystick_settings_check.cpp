/*
 * Reads arbitrary settings text, then writes to it and reads it back, and returns the first
 * property that fails, or nullopt. CheckJoystickSettings collects the GUIDs to try, checks the
 * calibrations the text already holds, and then for each GUID writes a joystick choice and a
 * generated calibration into copies of the text. Calibrated axes go through CheckAxis, which
 * compares CalibratedPosition with a separately worked out expectation at the raw positions where
 * a mistake would show. The text itself is never changed, so the views taken from it stay valid
 * throughout.
 */
#include "fuzz/joystick_settings_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/ini_names.h"
#include "platform/mm/joystick/panel/joystick_calibration.h"
#include "platform/mm/joystick/panel/joystick_settings.h"
#include "platform/profile/ini_text.h"

namespace fuzz {
namespace {

using mm::AxisCalibration;
using mm::JoystickCalibration;
using mm::JoystickIdentity;
using mm::JoystickSettings;

constexpr std::size_t kSectionLimit = 16;
// Each GUID costs several rewrites and reads of the whole text, so the list is kept short. The pad
// and joystick 1's GUID count towards the six, which leaves room for four or five sections.
constexpr std::size_t kGuidLimit = 6;
constexpr std::string_view kCalibrationPrefix = "Calibration ";
constexpr std::string_view kPadGuid = "03000000c82d00000631000000010000";
constexpr std::int64_t kTop = 65535;
constexpr std::int64_t kCentre = 32768;

std::string CalibrationSection(std::string_view guid) {
  return std::string(kCalibrationPrefix) + std::string(guid);
}

// The devices the text may name; the views point into text or at constants.
std::vector<std::string_view> GuidsOf(std::string_view text) {
  // Starting from a constant, the write and read-back checks run even for a text that names no
  // device.
  std::vector<std::string_view> guids = {kPadGuid};
  if (const auto chosen = profile::FindIniValue(text, "Joystick1", "Guid")) {
    guids.push_back(*chosen);
  }
  for (const std::string_view section : IniNamesOf(text, kSectionLimit).sections) {
    const std::string_view prefix = section.substr(0, kCalibrationPrefix.size());
    // A GUID may be listed twice, as joystick 1's and as a section's; that only repeats its
    // checks.
    if (guids.size() < kGuidLimit && profile::SameName(prefix, kCalibrationPrefix)) {
      guids.push_back(section.substr(prefix.size()));
    }
  }
  return guids;
}

std::string AxisText(const AxisCalibration& axis, std::uint16_t deadZone) {
  return std::to_string(axis.min) + " " + std::to_string(axis.rest) + " " +
         std::to_string(axis.max) + " with dead zone " + std::to_string(deadZone);
}

// The raw positions around those where the reported one turns (the ends, the dead zone's edges,
// the rest) and halfway between them, in order.
std::vector<std::int64_t> TurningPoints(const AxisCalibration& axis, std::uint16_t deadZone) {
  const std::int64_t rest = axis.rest;
  std::vector<std::int64_t> points;
  // Signed 64-bit sums keep the edges from wrapping: rest 100 with dead zone 300 gives -200, and
  // rest 65000 with dead zone 1000 gives 66000. Both are dropped below, as no raw position lies
  // there.
  for (const std::int64_t at : {std::int64_t{0}, std::int64_t{axis.min}, rest - deadZone, rest,
                                rest + deadZone, std::int64_t{axis.max}, kTop}) {
    for (const std::int64_t raw : {at - 1, at, at + 1}) {
      if (raw >= 0 && raw <= kTop) {
        points.push_back(raw);
      }
    }
  }
  std::sort(points.begin(), points.end());
  // turns is taken before the loop, so only neighbours among the sorted points are halved, not the
  // midpoints being appended: 31769 and 32767 add 32268. The appended values are out of order,
  // hence the second sort.
  for (std::size_t i = 1, turns = points.size(); i < turns; ++i) {
    points.push_back((points[i - 1] + points[i]) / 2);
  }
  std::sort(points.begin(), points.end());
  return points;
}

// What the position reported for raw has to be, where that is fixed; -1 elsewhere.
std::int64_t FixedPosition(const AxisCalibration& axis, std::uint16_t deadZone, std::int64_t raw) {
  // Has to come first: with min above max, the end tests below would mean nothing.
  if (axis.min >= axis.max) {
    return raw;
  }
  // The ends win over the dead zone: with min 100, rest 200, max 1000 and dead zone 150, raw 100
  // lies within 50 to 350 but must give 0.
  if (raw <= axis.min) {
    return 0;
  }
  if (raw >= axis.max) {
    return kTop;
  }
  // Only a rest strictly between the ends has a centre to hold. A trigger resting at its minimum
  // gets -1 between its ends, where just the rising order is checked.
  const bool centred = axis.rest > axis.min && axis.rest < axis.max;
  return centred && raw >= axis.rest - deadZone && raw <= axis.rest + deadZone ? kCentre : -1;
}

// Walks the turning points in rising order and checks the exact value where FixedPosition gives
// one, and that the reported position has not dropped since the point before. Repeated points
// pass, as equal values are allowed. Without travel the order needs no check, since FixedPosition
// then fixes each value to the raw one.
Finding CheckAxis(const AxisCalibration& axis, std::uint16_t deadZone) {
  std::int64_t previous = 0;
  for (const std::int64_t raw : TurningPoints(axis, deadZone)) {
    const std::int64_t reported =
        mm::CalibratedPosition(axis, deadZone, static_cast<std::uint16_t>(raw));
    const std::int64_t fixed = FixedPosition(axis, deadZone, raw);
    if ((fixed >= 0 && reported != fixed) || (axis.min < axis.max && reported < previous)) {
      return "the axis " + AxisText(axis, deadZone) + " reports " + std::to_string(reported) +
             " for the raw position " + std::to_string(raw);
    }
    previous = reported;
  }
  return std::nullopt;
}

// A GUID without a calibration is skipped, and so is an axis left raw, which holds nullopt. The
// device's one dead zone applies to each of its axes.
Finding CheckCalibrations(const JoystickSettings& settings,
                          const std::vector<std::string_view>& guids) {
  for (const std::string_view guid : guids) {
    const auto calibration = settings.CalibrationOf(guid);
    if (!calibration) {
      continue;
    }
    std::vector<std::optional<AxisCalibration>> axes = {calibration->x, calibration->y};
    axes.insert(axes.end(), calibration->moreAxes.begin(), calibration->moreAxes.end());
    for (const auto& axis : axes) {
      if (Finding finding = axis ? CheckAxis(*axis, calibration->deadZone) : std::nullopt) {
        return finding;
      }
    }
  }
  return std::nullopt;
}

// text with the keys set, one after the other; nothing when the profile cannot store one.
std::optional<std::string> WithKeys(
    std::string_view text, std::string_view section,
    std::initializer_list<std::pair<std::string_view, std::string>> keys) {
  std::optional<std::string> result(text);
  for (const auto& [key, value] : keys) {
    // After one failure result stays empty and the remaining keys are skipped, so callers never
    // test a half-written section.
    result = result ? profile::SetIniValue(*result, section, key, value) : std::nullopt;
  }
  return result;
}

// Each joystick's choice as the panel writes it, with GUID and name, and with a serial and a node
// for joysticks 2 to 4, reads back as written, the others' as they were.
Finding CheckChoicesKept(std::string_view text, std::string_view guid) {
  // The profile drops the blanks around a value, so a GUID is written without them.
  const JoystickIdentity pad{std::string(WithoutIniBlanks(guid)), "8BitDo Pro 2"};
  const auto written = WithKeys(text, "Joystick1", {{"Guid", pad.guid}, {"Name", pad.name}});
  if (written && JoystickSettings(*written).Joystick1() != pad) {
    return "joystick 1 chosen as " + Quoted(guid) + " does not read back";
  }
  // Each joystick is written into the original text on its own, not on top of the one before. GUID
  // and name stay the same, so only the serial and node, such as SN-2 and /dev/input/event2,
  // differ.
  for (std::size_t joystick = 2; joystick <= 4; ++joystick) {
    const JoystickIdentity twin{pad.guid, pad.name, "SN-" + std::to_string(joystick),
                                "/dev/input/event" + std::to_string(joystick)};
    const std::string section = "Joystick" + std::to_string(joystick);
    const auto chosen = WithKeys(
        text, section,
        {{"Guid", twin.guid}, {"Name", twin.name}, {"Serial", twin.serial}, {"Path", twin.path}});
    if (!chosen) {
      continue;
    }
    const mm::JoystickChoices before = JoystickSettings(std::string(text)).Choices();
    mm::JoystickChoices expected = before;
    // Comparing the whole set, with just this entry replaced, also shows a write that spills over
    // into another joystick's choice.
    expected[joystick - 1] = twin;
    if (JoystickSettings(*chosen).Choices() != expected) {
      return "joystick " + std::to_string(joystick) + " chosen as " + Quoted(guid) +
             " with a serial and node does not read back, or changes another's choice";
    }
  }
  return std::nullopt;
}

// A calibration made of the text's own bytes, so that the fuzzer varies it too.
JoystickCalibration CalibrationFrom(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  }
  // Cuts the hash into four 16-bit parts, lowest first: 0x1111222233334444 gives 0x4444 for
  // part(0) and 0x1111 for part(3). The parts come in no order of size, so an axis can have its
  // minimum above its maximum, and that must read back too.
  const auto part = [hash](int i) { return static_cast<std::uint16_t>(hash >> (16 * i)); };
  // A gamepad's further axes as well: a trigger resting at its end, and one left raw.
  return {.x = AxisCalibration{part(0), part(1), part(2)},
          .y = AxisCalibration{part(3), part(1), part(0)},
          .deadZone = static_cast<std::uint16_t>(part(2) & 0x3FF),
          .moreAxes = {AxisCalibration{part(1), part(1), part(3)}, std::nullopt,
                       AxisCalibration{part(2), part(0), part(3)}, std::nullopt}};
}

std::string AxisKeyText(const AxisCalibration& axis) {
  return std::to_string(axis.min) + " " + std::to_string(axis.rest) + " " +
         std::to_string(axis.max);
}

Finding CheckCalibrationKept(std::string_view text, std::string_view guid) {
  const JoystickCalibration calibration = CalibrationFrom(text);
  const AxisCalibration& x = *calibration.x;
  const AxisCalibration& y = *calibration.y;
  char yText[32];
  // Y goes in as hexadecimal in both letter cases and with a tab, to try the other number form
  // beside X's decimal. Three numbers of at most six characters and two separators make 20, so
  // yText is long enough.
  std::snprintf(yText, sizeof yText, "0x%x\t0x%X 0x%x", static_cast<unsigned>(y.min),
                static_cast<unsigned>(y.rest), static_cast<unsigned>(y.max));
  const std::string section = CalibrationSection(guid);
  // The keys match moreAxes by position: Z is 0, R is 1, U is 2 and V is 3. R and V are raw here
  // but written as well, because a value the text already had there would otherwise be read back.
  const auto written = WithKeys(text, section,
                                {{"X", AxisKeyText(x)},
                                 {"Y", yText},
                                 {"Z", AxisKeyText(*calibration.moreAxes[0])},
                                 {"R", ""},
                                 {"U", AxisKeyText(*calibration.moreAxes[2])},
                                 {"V", ""},
                                 {"DeadZone", std::to_string(calibration.deadZone)}});
  if (!written) {
    return std::nullopt;
  }
  if (JoystickSettings(*written).CalibrationOf(guid) != calibration) {
    return "the calibration of " + Quoted(guid) + " does not read back as written";
  }
  const auto reset =
      WithKeys(*written, section, {{"X", ""}, {"Y", ""}, {"Z", ""}, {"U", ""}, {"DeadZone", ""}});
  if (reset && JoystickSettings(*reset).CalibrationOf(guid) != std::nullopt) {
    return "the calibration of " + Quoted(guid) + " is still there after a reset to raw";
  }
  return CheckCalibrations(JoystickSettings(*written), {guid});
}

}  // namespace

Finding CheckJoystickSettings(std::string_view text) {
  const JoystickSettings settings{std::string(text)};
  const auto chosen = settings.Joystick1();
  if (chosen && chosen->guid.empty() && chosen->name.empty()) {
    return std::string("joystick 1 reads as chosen but has neither a GUID nor a name");
  }
  const std::vector<std::string_view> guids = GuidsOf(text);
  // Runs before anything is written, so a finding here is down to reading alone.
  if (Finding finding = CheckCalibrations(settings, guids)) {
    return finding;
  }
  for (const std::string_view guid : guids) {
    if (Finding finding = CheckChoicesKept(text, guid)) {
      return finding;
    }
    if (Finding finding = CheckCalibrationKept(text, guid)) {
      return finding;
    }
  }
  return std::nullopt;
}

}  // namespace fuzz
