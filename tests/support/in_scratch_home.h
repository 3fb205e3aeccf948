#pragma once

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/profile/ini_profile.h"
#include "tests/support/scratch_home.h"

// Checks that the test runs in a scratch home of its own (ScratchHome): HOME is a fresh folder
// under the test homes, not the user's, and the settings files lie in it.
inline void ExpectInScratchHome() {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::filesystem::path path = home;
  EXPECT_EQ(path.parent_path(), ScratchHome::Parent());
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) {
    EXPECT_NE(path, std::filesystem::path(user->pw_dir));
  }
  EXPECT_EQ(profile::DefaultProfilePath(), path / ".config" / "velvix" / "win.ini");
  EXPECT_FALSE(std::filesystem::exists(path / ".config")) << "a home that no test used before";
}
