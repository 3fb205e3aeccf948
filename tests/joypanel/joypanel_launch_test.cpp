// "&Joystick Panel" as Velvix's menu starts it: "control joystick.cpl" from a program beside
// velvix-joypanel (this test sits in bin/ with velvix) starts the real panel.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/program_launch.h"
#include "tests/qt/qt_wait.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"

namespace {

constexpr int kWaitMs = 20000;

std::string ReadProcFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The process running that program with that environment entry, found among all of them
// because the launch starts it detached; -1 when there is none.
pid_t FindProcess(const std::filesystem::path& program, const std::string& entry) {
  std::error_code error;
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = process.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::error_code gone;
    if (std::filesystem::read_symlink(process.path() / "exe", gone) != program) {
      continue;
    }
    const std::string environment = '\0' + ReadProcFile(process.path() / "environ");
    if (environment.find('\0' + entry + '\0') != std::string::npos) {
      return static_cast<pid_t>(std::stol(name));
    }
  }
  return -1;
}

// The state letter of /proc/PID/stat: 'R', 'S', ..., 'Z' for a zombie; 0 once it is gone.
char StateOf(pid_t pid) {
  const std::string stat = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
  const auto end = stat.rfind(')');
  return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : 0;
}

int ThreadsOf(pid_t pid) {
  std::error_code error;
  const std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
  return error ? 0 : static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator()));
}

TEST(JoystickPanelLaunch, ControlJoystickCplStartsThePanelBesideTheProgram) {
  const std::filesystem::path panel = std::filesystem::canonical(
      QCoreApplication::applicationDirPath().toStdString() + "/velvix-joypanel");
  ScratchFolder config;
  const std::string entry = "XDG_CONFIG_HOME=" + config.Path().string();
  const ScopedEnvVar configHome("XDG_CONFIG_HOME", config.Path().string());
  const ScopedEnvVar noVirtualJoystick("VELVIX_VIRTUAL_JOYSTICK", std::nullopt);

  ASSERT_GT(win::WinExec("control joystick.cpl", 5), 31u);
  pid_t pid = -1;
  ASSERT_TRUE(ProcessEventsUntil([&] { return (pid = FindProcess(panel, entry)) > 0; }, kWaitMs));
  // Up and running: its joystick thread, started by the window's first look at the devices,
  // runs beside the GUI thread, and the panel is still there.
  EXPECT_TRUE(ProcessEventsUntil([&] { return ThreadsOf(pid) >= 2; }, kWaitMs));
  EXPECT_NE(StateOf(pid), 'Z');

  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_TRUE(
      ProcessEventsUntil([&] { return StateOf(pid) == 0 || StateOf(pid) == 'Z'; }, kWaitMs));
}

}  // namespace
