/*
 * Turns one line of text into a joystick state, or says that it is blank or malformed. The comment
 * is cut off, the rest is split into at most eight words, and their count decides which fields are
 * read before each number is checked against its range. One bad word refuses the whole line, so no
 * state is ever half filled. Nothing is kept between calls.
 */
#include "platform/mm/joystick/virtual/virtual_joystick_line.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace mm {
namespace {

constexpr std::string_view kSpace = " \t\r";
constexpr std::uint32_t kMaxPosition = 65535;
constexpr std::uint32_t kMaxButtons = 0xFFFF;
constexpr std::size_t kFirstWords = 3;  // X Y BUTTONS
constexpr std::size_t kAxisWords = 7;   // and Z R U V
constexpr std::size_t kAllWords = 8;    // and HAT

std::string_view WithoutComment(std::string_view line) {
  // Without a '#', find gives npos and substr keeps the whole line.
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
  // The last word has no space after it; min turns npos into the length left.
  const auto end = std::min(rest.find_first_of(kSpace), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::optional<std::uint32_t> ParseNumber(std::string_view word, std::uint32_t max) {
  int base = 10;
  // A bare "0x" is too short for this and is read as decimal, where the x refuses it.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  std::uint32_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value, base);
  // Three refusals: no digits or a value beyond 32 bits (error), something left over as in "12a"
  // (stop), and a number above max. A sign is refused too, since from_chars takes none for an
  // unsigned type.
  if (error != std::errc() || stop != end || value > max) {
    return std::nullopt;
  }
  return value;
}

// Centred, a direction, or two directions side by side (a diagonal).
bool IsHatValue(std::uint32_t hat) {
  // 3 is up and right; 5, up and down at once, is not in the list.
  for (const std::uint32_t value : {0, 1, 2, 3, 4, 6, 8, 9, 12}) {
    if (hat == value) {
      return true;
    }
  }
  return false;
}

std::optional<VirtualJoystickState> StateOf(const std::string_view (&words)[kAllWords],
                                            std::size_t count) {
  VirtualJoystickState state;
  const auto x = ParseNumber(words[0], kMaxPosition);
  const auto y = ParseNumber(words[1], kMaxPosition);
  const auto buttons = ParseNumber(words[2], kMaxButtons);
  if (!x || !y || !buttons) {
    return std::nullopt;
  }
  state.x = static_cast<std::uint16_t>(*x);
  state.y = static_cast<std::uint16_t>(*y);
  state.buttons = static_cast<std::uint16_t>(*buttons);
  // With three words the loop does not run, and the further axes keep their centre, 32768.
  for (std::size_t axis = 0; count >= kAxisWords && axis < state.moreAxes.size(); ++axis) {
    const auto position = ParseNumber(words[kFirstWords + axis], kMaxPosition);
    if (!position) {
      return std::nullopt;
    }
    state.moreAxes[axis] = static_cast<std::uint16_t>(*position);
  }
  if (count == kAllWords) {
    const auto hat = ParseNumber(words[kAxisWords], kMaxButtons);
    if (!hat || !IsHatValue(*hat)) {
      return std::nullopt;
    }
    state.hat = static_cast<std::uint8_t>(*hat);
  }
  return state;
}

}  // namespace

VirtualJoystickLine ParseVirtualJoystickLine(std::string_view line) {
  std::string_view rest = WithoutComment(line);
  std::string_view words[kAllWords];
  std::size_t count = 0;
  // The count is tested first, so words is never indexed past its end; a ninth word stays in rest
  // for the check below.
  while (count < kAllWords && !(words[count] = NextWord(rest)).empty()) {
    ++count;
  }
  if (count == 0) {
    return {.kind = VirtualJoystickLineKind::Blank, .state = {}};
  }
  if ((count != kFirstWords && count != kAxisWords && count != kAllWords) ||
      !NextWord(rest).empty()) {
    // A default result is Malformed.
    return {};
  }
  const auto state = StateOf(words, count);
  if (!state) {
    return {};
  }
  return {.kind = VirtualJoystickLineKind::State, .state = *state};
}

}  // namespace mm
