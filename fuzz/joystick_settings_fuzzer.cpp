// libFuzzer's entry: every input is the text of the joystick driver's settings file.
#include <cstddef>
#include <cstdint>

#include "fuzz/joystick_settings_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunFuzzInput(fuzz::CheckJoystickSettings, data, size);
}
