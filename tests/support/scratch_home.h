#pragma once

#include <filesystem>

// A home folder of the test process's own, fresh and empty, under the build tree: HOME and the
// XDG base folders (XDG_CONFIG_HOME, where win.ini and joystick.ini are, and the data, cache and
// state folders) point into it while the object lives, and it goes with everything in it
// afterwards. Made first thing in every test's main, so that no test, however it is run (by
// CTest, by hand, under valgrind), reads or writes the user's own files.
class ScratchHome {
 public:
  ScratchHome();
  ~ScratchHome();
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  // The folder all test homes are made in.
  static std::filesystem::path Parent();

 private:
  std::filesystem::path path_;
};
