#pragma once

#include "core/several_joysticks.h"

// The sets of a preset whose joysticks 2 to 4 are as the user never mapped them.
inline JoystickSets FirstAlone(const MappingSet& first) {
  return {first, SilentMappingSet(), SilentMappingSet(), SilentMappingSet()};
}
