/*
 * Makes a uniquely named folder under VELVIX_TEST_HOMES, points HOME and four XDG variables into
 * it, and removes the folder on destruction.
 */
#include "tests/support/scratch_home.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

ScratchHome::ScratchHome() {
  std::error_code error;
  std::filesystem::create_directories(Parent(), error);
  // mkdtemp writes over the six X's in place, so the name must be a modifiable string; afterwards
  // it holds the real path.
  std::string name = (Parent() / "home-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) {
    // A test that went on with the user's own home could change the user's settings.
    std::perror(name.c_str());
    std::exit(2);
  }
  path_ = name;
  ::setenv("HOME", path_.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (path_ / ".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (path_ / ".local" / "share").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (path_ / ".local" / "state").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (path_ / ".cache").c_str(), 1);
}

ScratchHome::~ScratchHome() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchHome::Parent() {
  return VELVIX_TEST_HOMES;
}
