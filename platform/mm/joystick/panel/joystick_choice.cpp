/*
 * Decides which connected device is which joystick by comparing identities. MatchOf grades one
 * pair, IndexAt looks for a pair of exactly one grade, and the callers go through the grades from
 * closest to loosest. JoystickIndexes serves the remembered choices that way first and then fills
 * the joysticks left over, marking each device taken as it is given. WithChoice edits the choices
 * themselves, using a stricter test of sameness than MatchOf's.
 */
#include "platform/mm/joystick/panel/joystick_choice.h"

#include <algorithm>

#include "platform/profile/ini_text.h"

namespace mm {
namespace {

// The order is the priority: both searches below try these from first to last.
constexpr JoystickMatch kMatches[] = {JoystickMatch::Serial, JoystickMatch::Path,
                                      JoystickMatch::Guid, JoystickMatch::Name};

bool BothKnownAndEqual(const std::string& a, const std::string& b) {
  return !a.empty() && a == b;
}

bool BothKnownAndDifferent(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && a != b;
}

// The first device not taken that matches device exactly at level; -1 when none does.
int IndexAt(const std::vector<JoystickIdentity>& connected, const JoystickIdentity& device,
            JoystickMatch level, const std::vector<bool>& taken) {
  for (std::size_t index = 0; index < connected.size(); ++index) {
    // A taken list shorter than connected, such as the empty default, leaves the remaining devices
    // free.
    const bool free = index >= taken.size() || !taken[index];
    if (free && MatchOf(device, connected[index]) == level) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// Whether two identities name one device, as far as can be told: matched by serial or path, or
// by GUID where they do not both have a node (which would then differ).
bool SameDevice(const JoystickIdentity& a, const JoystickIdentity& b) {
  // Two pads of one model with different known paths match only by GUID and so stay two devices. A
  // match by name alone is not enough either.
  const std::optional<JoystickMatch> match = MatchOf(a, b);
  return match == JoystickMatch::Serial || match == JoystickMatch::Path ||
         (match == JoystickMatch::Guid && (a.path.empty() || b.path.empty()));
}

}  // namespace

std::optional<JoystickMatch> MatchOf(const JoystickIdentity& remembered,
                                     const JoystickIdentity& connected) {
  if (BothKnownAndDifferent(remembered.serial, connected.serial)) {
    return std::nullopt;  // another pad of the same kind
  }
  // The GUID's hex digits may be of either case.
  if (!remembered.guid.empty() && profile::SameName(remembered.guid, connected.guid)) {
    if (BothKnownAndEqual(remembered.serial, connected.serial)) {
      return JoystickMatch::Serial;
    }
    if (BothKnownAndEqual(remembered.path, connected.path)) {
      return JoystickMatch::Path;
    }
    return JoystickMatch::Guid;
  }
  // Reached when the GUIDs differ or the remembered one is empty; an empty name matches nothing.
  if (BothKnownAndEqual(remembered.name, connected.name)) {
    return JoystickMatch::Name;
  }
  return std::nullopt;
}

int IndexOfDevice(const std::vector<JoystickIdentity>& connected, const JoystickIdentity& device,
                  const std::vector<bool>& taken) {
  for (const JoystickMatch level : kMatches) {
    if (const int index = IndexAt(connected, device, level, taken); index >= 0) {
      return index;
    }
  }
  return -1;
}

std::array<int, JOY_MAXJOYSTICKS> JoystickIndexes(const std::vector<JoystickIdentity>& connected,
                                                  const JoystickChoices& chosen,
                                                  const std::vector<int>& virtualIndexes) {
  std::array<int, JOY_MAXJOYSTICKS> indexes;
  indexes.fill(-1);
  std::vector<bool> taken(connected.size(), false);
  const auto give = [&](std::size_t joystick, int index) {
    indexes[joystick] = index;
    taken[static_cast<std::size_t>(index)] = true;
  };
  // The level is the outer loop so that a loose match cannot take a device another joystick
  // matches closely. If joystick 1 remembers only a GUID and joystick 2 the same GUID with a
  // serial, joystick 2 gets the pad with its serial first, and joystick 1 gets another of that
  // model, if any.
  for (const JoystickMatch level : kMatches) {
    for (std::size_t joystick = 0; joystick < chosen.size(); ++joystick) {
      if (indexes[joystick] < 0 && chosen[joystick]) {
        if (const int index = IndexAt(connected, *chosen[joystick], level, taken); index >= 0) {
          give(joystick, index);
        }
      }
    }
  }
  std::vector<int> rest;
  for (const int index : virtualIndexes) {
    if (index >= 0 && index < static_cast<int>(connected.size())) {
      rest.push_back(index);
    }
  }
  // Virtual joysticks are listed a second time here, which does no harm because taken ones are
  // skipped. With a pad at 0 and a virtual joystick at 1, rest is 1, 0, 1: without choices
  // joystick 1 gets device 1 and joystick 2 device 0.
  for (int index = 0; index < static_cast<int>(connected.size()); ++index) {
    rest.push_back(index);
  }
  auto next = rest.begin();
  for (std::size_t joystick = 0; joystick < indexes.size(); ++joystick) {
    // The search can go on from where it stopped, since a device once taken is never freed.
    next = std::find_if(next, rest.end(),
                        [&](int index) { return !taken[static_cast<std::size_t>(index)]; });
    if (indexes[joystick] >= 0) {
      continue;
    }
    if (next == rest.end()) {
      break;
    }
    give(joystick, *next);
  }
  return indexes;
}

JoystickChoices WithChoice(JoystickChoices choices, std::size_t joyId,
                           const std::optional<JoystickIdentity>& device) {
  if (device) {
    for (std::optional<JoystickIdentity>& choice : choices) {
      if (choice && SameDevice(*choice, *device)) {
        choice.reset();
      }
    }
  }
  // Set after the loop, which may have cleared this very entry; at() throws when joyId is out of
  // range.
  choices.at(joyId) = device;
  return choices;
}

}  // namespace mm
