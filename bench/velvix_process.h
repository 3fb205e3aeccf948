#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

class JackGraph;
class ProgramRun;

// The real velvix program in a process of its own, run as a user runs it: its window on an X
// display, its settings in $XDG_CONFIG_HOME, the virtual joystick on VELVIX_VIRTUAL_JOYSTICK and
// MIDI on JACK, all as the environment given says, started with `--output DESTINATION --start`
// (the "&Out" item and "St&art" chosen once the window shows, as the user chooses them). The
// program is closed with SIGTERM when the object goes, as the session's end closes it.
class VelvixProcess {
 public:
  // destination: the JACK port the output is to feed, as the "&Out" menu names it.
  VelvixProcess(const std::string& binary, std::vector<std::string> environment,
                const std::string& destination);
  ~VelvixProcess();
  VelvixProcess(const VelvixProcess&) = delete;
  VelvixProcess& operator=(const VelvixProcess&) = delete;

  // Waits for the window and for the output to reach the destination; false with Problem()
  // when either does not come.
  bool Started(const JackGraph& graph);
  pid_t Pid() const;
  const std::string& Problem() const { return problem_; }
  // What the program wrote to its standard output and error so far.
  std::string Output() const;

 private:
  std::string destination_;
  std::unique_ptr<ProgramRun> program_;
  std::string problem_;
};
