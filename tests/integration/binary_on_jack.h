#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/integration/program_run.h"
#include "tests/support/jack_midi_receiver.h"
#include "tests/support/jack_server.h"
#include "tests/support/scratch_files.h"

// The velvix program in a process of its own, offscreen, on a JACK server of the test's own with
// a JACK peer to play to, a scratch folder as its home and XDG_CONFIG_HOME, and the virtual
// joystick reading a file there.
class BinaryOnJack : public testing::Test {
 protected:
  void SetUp() override;

  // Starts velvix with these arguments, the virtual joystick reading joystickLines from its file
  // unless they are empty, and waits for its window.
  std::unique_ptr<ProgramRun> Start(std::vector<std::string> arguments,
                                    const std::string& joystickLines);
  // Closes it as the session does (SIGTERM) and gives its exit status.
  static int Close(ProgramRun& velvix);

  // win.ini, for the next Start.
  void WriteWinIni(const std::string& text) const;
  // A line for the virtual joystick, as `echo LINE >> file` adds it.
  void MoveJoystick(const std::string& line) const;

  JackServer server_;
  JackMidiReceiver peer_{"velvix-peer"};
  ScratchFolder scratch_;
};

// Waits until the program's output holds part; false once it has not in 20 seconds.
bool WaitForOutput(const ProgramRun& run, const std::string& part);
