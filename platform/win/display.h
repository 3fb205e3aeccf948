#pragma once

#include <optional>
#include <string>

namespace win {

// Why the window system cannot be reached, or nullopt when it can. Qt aborts the program when
// its platform cannot open a display, so this is asked first, with the program's command line,
// whose Qt options (-platform, and -display for X11) count as Qt counts them. Only the X11
// platform (xcb) is tried: the one Qt takes when -platform or QT_QPA_PLATFORM names it, or
// neither names one and no Wayland display is set. Every other platform (offscreen, wayland,
// ...) is left to Qt.
std::optional<std::string> DisplayProblem(int argc, char** argv);

// Whether the window system can be reached, asked as DisplayProblem does. When it cannot, one
// line on standard error says why, "PROGRAM: cannot open a display: REASON", in place of Qt's
// abort, and the program is to end with exit status 1.
bool DisplayOpens(const char* program, int argc, char** argv);

}  // namespace win
