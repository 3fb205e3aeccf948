/*
 * Turns a broken property into one readable line and an abort, the common end of the fuzzers'
 * entry points.
 */
#include "fuzz/property_check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

// Enough of a text to recognise it; the input file itself has the rest.
constexpr std::size_t kQuotedLimit = 160;

}  // namespace

std::string Quoted(std::string_view bytes) {
  std::string quoted = "\"";
  for (const char c : bytes.substr(0, kQuotedLimit)) {
    // Unsigned, so that a byte such as 0xe9 becomes \xe9; a negative char would be sign-extended
    // to more digits.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted.append(1, '\\').append(1, c);
    } else if (byte >= 0x20 && byte < 0x7f) {
      quoted += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      quoted += escape;
    }
  }
  // A text of exactly 160 bytes is shown whole and gets no dots.
  quoted += bytes.size() > kQuotedLimit ? "\"..." : "\"";
  return quoted;
}

int RunFuzzInput(PropertyCheck check, const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const Finding finding = check(input)) {
    std::fprintf(stderr, "Property broken: %s\n", finding->c_str());
    std::abort();
  }
  return 0;
}

}  // namespace fuzz
