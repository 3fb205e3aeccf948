// libFuzzer's entry: every input is the text of a profile file.
#include <cstddef>
#include <cstdint>

#include "fuzz/ini_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunFuzzInput(fuzz::CheckIniText, data, size);
}
