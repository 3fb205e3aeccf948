#pragma once

#include <optional>
#include <string>

namespace win {

// Why the window system cannot be reached, or nullopt when it can. Qt aborts the program when
// its platform cannot open a display, so this is asked first. Only the X11 platform (xcb) is
// tried, the one Qt takes when QT_QPA_PLATFORM names it, or names nothing and no Wayland display
// is set; every other platform (offscreen, wayland, ...) is left to Qt.
std::optional<std::string> DisplayProblem();

}  // namespace win
