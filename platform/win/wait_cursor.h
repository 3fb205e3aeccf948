#pragma once

namespace win {

// The busy cursor over all of the program's windows for as long as the object lives: for work
// that holds up the GUI thread for a moment, such as opening a device. It goes to the window
// system before the work starts, and nothing else of the program runs meanwhile.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_ = false;  // there is an application whose windows show it
};

}  // namespace win
