// libFuzzer's entry: every input is the text of a dialog's number field.
#include <cstddef>
#include <cstdint>

#include "fuzz/number_field_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunFuzzInput(fuzz::CheckNumberField, data, size);
}
