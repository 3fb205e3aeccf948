#pragma once

// The window system's dialog for choosing a file to open, as every program of the desktop shows
// it: modal over its owner, its folders and files to browse, a filter of the kinds it lists.

#include <string>

#include "platform/win/win_types.h"

namespace win {

struct OpenFileName {
  std::string Title;   // the dialog's caption
  std::string Filter;  // "SoundFonts (*.sf2 *.sf3)"; several kinds apart with ";;"
  std::string File;    // the file it starts at (its folder, if the file is not there); then the
                       // file chosen
};

// Runs the dialog until the user chooses a file (true, its path in file.File) or cancels (false,
// file.File as it was). While the program ends on a signal it ends as a cancel, as every dialog.
bool GetOpenFileName(HWND owner, OpenFileName& file);

}  // namespace win
