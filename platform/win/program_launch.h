#pragma once

#include <string>

namespace win {

// Starts a program from a command line, without a shell: the first word names the program, the
// others are its arguments (double quotes group words). "control joystick.cpl" opens the
// system's joystick settings: velvix-joypanel beside this program, else jstest-gtk. Returns a
// value above 31 when the program started, else an error code (2: no such program).
unsigned WinExec(const std::string& commandLine, int show);

}  // namespace win
