/*
 * Runs the shared replay test over the checks of the platform's parsers.
 */
#include "fuzz/ini_text_check.h"
#include "fuzz/joystick_settings_check.h"
#include "fuzz/profile_number_check.h"
#include "fuzz/replay/fuzz_inputs_test.h"
#include "fuzz/virtual_joystick_line_check.h"

namespace {

// Each name is both a folder and a test name suffix, so it must be unique and hold only letters,
// digits and underscores.
const FuzzTarget kPlatformTargets[] = {
    {"ini_text", fuzz::CheckIniText},
    {"profile_number", fuzz::CheckProfileNumber},
    {"virtual_joystick_line", fuzz::CheckVirtualJoystickLine},
    {"joystick_settings", fuzz::CheckJoystickSettings},
};

INSTANTIATE_TEST_SUITE_P(Platform, FuzzInputs, testing::ValuesIn(kPlatformTargets), FuzzTargetName);

}  // namespace
