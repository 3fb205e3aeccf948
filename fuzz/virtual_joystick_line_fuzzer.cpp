// libFuzzer's entry: every input is one line of the virtual joystick's input.
#include <cstddef>
#include <cstdint>

#include "fuzz/virtual_joystick_line_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunFuzzInput(fuzz::CheckVirtualJoystickLine, data, size);
}
