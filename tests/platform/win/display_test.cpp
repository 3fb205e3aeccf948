// Whether Velvix looks for an X display before Qt would, and what it finds: the platform Qt
// would take, from its command-line options and its environment, and the display it names.
#include "platform/win/display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_env_var.h"

namespace {

struct DisplayCase {
  const char* name;
  std::optional<std::string> platform;  // QT_QPA_PLATFORM
  std::optional<std::string> wayland;   // WAYLAND_DISPLAY
  std::vector<std::string> options;     // after the program's name
  std::optional<std::string> problem;   // with DISPLAY unset
};

const DisplayCase kCases[] = {
    {"nothing set", std::nullopt, std::nullopt, {}, "DISPLAY is not set"},
    {"offscreen", "offscreen", std::nullopt, {}, std::nullopt},
    {"xcb asked for", "xcb", "wayland-0", {}, "DISPLAY is not set"},
    {"a Wayland session leaves the choice to Qt", std::nullopt, "wayland-0", {}, std::nullopt},
    {"wayland asked for", "wayland", std::nullopt, {}, std::nullopt},
    {"-platform before the environment",
     "xcb",
     std::nullopt,
     {"-platform", "offscreen"},
     std::nullopt},
    {"--platform", std::nullopt, std::nullopt, {"--platform", "offscreen"}, std::nullopt},
    {"-platform xcb", "offscreen", std::nullopt, {"-platform", "xcb"}, "DISPLAY is not set"},
    {"-display names the X server",
     std::nullopt,
     std::nullopt,
     {"-display", ":4711"},
     "cannot connect to the X server at :4711"},
    {"a value is no option", std::nullopt, std::nullopt, {"x", "-platform"}, "DISPLAY is not set"},
};

TEST(DisplayProblem, FollowsQtsChoiceOfPlatformAndDisplay) {
  const ScopedEnvVar display("DISPLAY", std::nullopt);
  for (const DisplayCase& row : kCases) {
    const ScopedEnvVar platform("QT_QPA_PLATFORM", row.platform);
    const ScopedEnvVar wayland("WAYLAND_DISPLAY", row.wayland);
    std::vector<std::string> words = {"velvix"};
    words.insert(words.end(), row.options.begin(), row.options.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(win::DisplayProblem(static_cast<int>(words.size()), argv.data()), row.problem)
        << row.name;
  }
}

}  // namespace
