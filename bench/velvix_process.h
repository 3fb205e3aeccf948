#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

class JackGraph;
class ProgramRun;

// The real velvix program in a process of its own, run as a user runs it: its window on an X
// display, its settings in $XDG_CONFIG_HOME, the virtual joystick on VELVIX_VIRTUAL_JOYSTICK and
// MIDI on JACK, all as the environment given says. ChooseOutputAndStart() works its menus with
// the keyboard, through xdotool on the same display: "&Out", down to the device, Return; then
// "St&art". The program is closed with SIGTERM when the object goes, as the session's end closes
// it.
class VelvixProcess {
 public:
  VelvixProcess(const std::string& binary, std::vector<std::string> environment,
                std::string display);
  ~VelvixProcess();
  VelvixProcess(const VelvixProcess&) = delete;
  VelvixProcess& operator=(const VelvixProcess&) = delete;

  // Waits for the window, opens the output that feeds the JACK port destination and starts the
  // capture; false with Problem() when any of it fails.
  bool ChooseOutputAndStart(const JackGraph& graph, const std::string& destination);
  pid_t Pid() const;
  const std::string& Problem() const { return problem_; }
  // What the program wrote to its standard output and error so far.
  std::string Output() const;

 private:
  bool Xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr);
  bool FindWindow();
  bool ChooseOutput(const JackGraph& graph, const std::string& destination);

  std::string display_;
  std::unique_ptr<ProgramRun> program_;
  std::string window_;  // its X window id, as xdotool gives it
  std::string problem_;
};
