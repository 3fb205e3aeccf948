// The number field's check reports its failures in a message box, which no fuzzer ever opens: of
// the window system, ui/range_check.cpp needs this one function, and Qt need not come along.
#include "platform/win/message_box.h"

namespace win {

int MessageBox(HWND, const std::string&, const std::string&, std::uint16_t) {
  return IDOK;
}

}  // namespace win
