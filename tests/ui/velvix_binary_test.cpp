// The real program, started as a user starts it: it shows its window, and closing it (here by
// the session's SIGTERM, which closes the main window) saves the settings and exits with 0.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The program catches SIGTERM once its main window is shown.
bool CatchesSigterm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask & (1ull << (SIGTERM - 1))) != 0;
    }
  }
  return false;
}

TEST(VelvixBinary, StartsOffscreenAndEndsWithZeroWhenClosed) {
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("velvix-binary-" + std::to_string(getpid()));
  std::filesystem::remove_all(config);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("VELVIX_MIDI_API", "jack", 1);
    setenv("JACK_DEFAULT_SERVER", "velvix-binary-test-no-server", 1);
    execl(VELVIX_BINARY, VELVIX_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  bool ready = false;
  for (int i = 0; i < 3000 && !ready; ++i) {  // up to 30 s
    ready = CatchesSigterm(pid);
    if (!ready) {
      usleep(10000);
    }
  }
  EXPECT_TRUE(ready) << "the window never came up";
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream ini(config / "velvix" / "win.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_EQ(text.str().rfind("[Sondrik]", 0), 0u) << text.str();
  for (const char* key : {"Resolution=0", "Period=50", "Xmsg=0xb0", "Yrev=1", "Bdown=127"}) {
    EXPECT_NE(text.str().find(key), std::string::npos) << key;
  }
  std::filesystem::remove_all(config);
}

}  // namespace
