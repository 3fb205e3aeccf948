#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/integration/running_velvix.h"
#include "tests/support/jack_midi_receiver.h"
#include "tests/support/jack_server.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/ui/dialog_driver.h"

// Where joystick 1 comes from: the virtual joystick that VELVIX_VIRTUAL_JOYSTICK names, moved
// by lines the test appends to its file, or an SDL device the test plugs in itself (SdlTestPad).
enum class Joystick1 { VirtualJoystick, TestPad };

// Velvix's world on this machine, the test's own: a JACK server under a name of its own (the
// only MIDI system, VELVIX_MIDI_API=jack), a scratch folder as XDG_CONFIG_HOME for win.ini and
// joystick.ini, and joystick 1. Tests of it run side by side with each other.
//
// What is made in a test goes before what the fixture holds: the program (RunVelvix) and the
// test's JACK receivers before the servers, the servers before the environment.
class VelvixOnJack : public testing::Test {
 protected:
  explicit VelvixOnJack(Joystick1 joystick = Joystick1::VirtualJoystick);

  void SetUp() override;

  // Runs Velvix with the body in its message loop (RunningVelvix::Run); the exit code.
  int RunVelvix(const std::function<void(RunningVelvix&)>& body);

  std::filesystem::path WinIni() const { return config_ / "velvix" / "win.ini"; }
  void WriteWinIni(const std::string& text) const;
  std::string ReadWinIni() const { return ReadBytes(WinIni()); }

  // Sets the virtual joystick: positions 0 to 65535, buttons bit 0 for button A.
  void MoveJoystick(std::uint16_t x, std::uint16_t y, std::uint8_t buttons = 0) const;
  // Sets it with a whole line, "X Y BUTTONS [Z R U V [HAT]]", for the gamepad's extra controls.
  void SetJoystick(const std::string& line) const;

  // Velvix playing to the synth from its virtual port, captured, the first move received with
  // the default mappings (X and Y at the centre), and the synth cleared.
  static void Play(RunningVelvix& velvix, JackMidiReceiver& synth);

  // Chooses the menu item and runs steps in the dialog it opens; a dialog the steps leave open is
  // cancelled. False when no dialog came up.
  static bool InDialog(RunningVelvix& velvix, const std::string& item,
                       const std::function<void(DialogDriver&)>& steps);

  // A JACK client of the test with a MIDI input, on the server running now.
  static std::unique_ptr<JackMidiReceiver> AddSynth(const std::string& name);
  // Lets the program run until the synth has heard count events in all; false when it has not
  // within the timeout. (The synth's own wait would hold up the program, whose thread runs the
  // test.)
  [[nodiscard]] static bool Heard(const JackMidiReceiver& synth, std::size_t count);
  // Lets the program run for a while in which it has every chance to do what it must not, or to
  // wait out a polling period: where there is nothing to wait for.
  static void RunFor(std::chrono::milliseconds time);

  // Starts a server again under the killed one's name; it stops before the killed one's
  // JackServer goes.
  bool RestartServer();

  ScratchFolder config_;
  ScopedEnvVar configHome_{"XDG_CONFIG_HOME", config_.Path().string()};
  ScopedEnvVar midiApi_{"VELVIX_MIDI_API", "jack"};
  ScopedEnvVar virtualJoystick_;
  JackServer server_;
  std::unique_ptr<JackServer> restarted_;
};

// MIDI bytes as "B0 01 40", one text per message received.
std::vector<std::string> WireTexts(const JackMidiReceiver& receiver);
