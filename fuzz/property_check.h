#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a parser of outside input promises for any bytes at all, as a check that a fuzzer and the
// replay of its saved inputs share: the fuzzer finds the inputs, the replay keeps them running.

namespace fuzz {

// Nothing when every property held; otherwise the first one that broke, in words.
using Finding = std::optional<std::string>;
using PropertyCheck = Finding (*)(std::string_view input);

// bytes as a C string literal, non-printable bytes escaped and a long text cut short, so that
// a finding can be read on a terminal.
std::string Quoted(std::string_view bytes);

// The whole of a fuzzer's LLVMFuzzerTestOneInput: a finding goes to standard error and aborts,
// which libFuzzer treats as a crash and so keeps the input.
int RunFuzzInput(PropertyCheck check, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
