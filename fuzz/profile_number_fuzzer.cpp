// libFuzzer's entry: every input is one profile value.
#include <cstddef>
#include <cstdint>

#include "fuzz/profile_number_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunFuzzInput(fuzz::CheckProfileNumber, data, size);
}
