/*
 * Turns one line of text into a joystick state: the comment is cut off, then words are taken off
 * the front of one shrinking view and parsed as bounded numbers. The views point into the caller's
 * text, and nothing is kept between calls.
 */
#include "platform/mm/joystick/virtual_joystick_line.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace mm {
namespace {

// The \r lets lines with CRLF endings parse too.
constexpr std::string_view kSpace = " \t\r";
constexpr std::uint32_t kMaxPosition = 65535;
constexpr std::uint32_t kMaxButtons = 0xF;

std::string_view WithoutComment(std::string_view line) {
  return line.substr(0, line.find('#'));
}

// Takes the next word off the front of rest; empty when only spaces are left.
std::string_view NextWord(std::string_view& rest) {
  const auto start = rest.find_first_not_of(kSpace);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  // For the line's last word find_first_of gives npos, which min turns into the end.
  const auto end = std::min(rest.find_first_of(kSpace), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::optional<std::uint32_t> ParseNumber(std::string_view word, std::uint32_t max) {
  int base = 10;
  // A bare "0x" stays decimal and fails below, where parsing stops at the x.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  std::uint32_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value, base);
  // Also refuses an empty word, so "100 200" without buttons is malformed, as are "-1" and "12a".
  if (error != std::errc() || stop != end || value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

VirtualJoystickLine ParseVirtualJoystickLine(std::string_view line) {
  std::string_view rest = WithoutComment(line);
  const std::string_view xWord = NextWord(rest);
  if (xWord.empty()) {
    return {.kind = VirtualJoystickLineKind::Blank, .state = {}};
  }
  const std::string_view yWord = NextWord(rest);
  const std::string_view buttonsWord = NextWord(rest);
  const auto x = ParseNumber(xWord, kMaxPosition);
  const auto y = ParseNumber(yWord, kMaxPosition);
  const auto buttons = ParseNumber(buttonsWord, kMaxButtons);
  if (!x || !y || !buttons || !NextWord(rest).empty()) {
    return {};
  }
  // The limits passed to ParseNumber keep these casts from losing bits.
  return {.kind = VirtualJoystickLineKind::State,
          .state = {.x = static_cast<std::uint16_t>(*x),
                    .y = static_cast<std::uint16_t>(*y),
                    .buttons = static_cast<std::uint8_t>(*buttons)}};
}

}  // namespace mm
