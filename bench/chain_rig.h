#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bench/counting_midi_out.h"
#include "bench/stick_ramp.h"
#include "bench/watched_poster.h"
#include "tests/support/jack_midi_receiver.h"
#include "tests/support/jack_server.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/support/sdl_test_pad.h"

class QApplication;
class VelvixDlg;
namespace mm {
class JoystickDriver;
class MidiSynthDevice;
}  // namespace mm
namespace profile {
class IniProfile;
}

// The program's chain from joystick 1 to a synth, all of it real: an SDL virtual joystick, the
// multimedia system (the SDL joystick driver and the RtMidi output on JACK), the window system
// on offscreen Qt and the program's main window VelvixDlg, whose converter sends to a JACK peer
// on a JACK server of the rig's own (dummy backend). The settings are the program's defaults.
// Only the application object is left out: the rig runs the message loop itself, so that a
// benchmark's own thread drives the joystick meanwhile. The joystick stays where the ramp put
// it last.
//
// Made and destroyed on the main thread, which JackServer and Qt ask for.
class ChainRig {
 public:
  ChainRig(int& argc, char** argv);
  ~ChainRig();
  ChainRig(const ChainRig&) = delete;
  ChainRig& operator=(const ChainRig&) = delete;

  bool Ready() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  // The JACK server's rate and period, as a line of a report.
  const std::string& JackCycle() const { return jackCycle_; }

  // Runs work on a thread of its own while this thread runs the window's message loop, and
  // returns work's result once it has ended.
  int Run(const std::function<int()>& work);

  // The rest is for work.

  // Runs task on the window's thread and waits for it.
  void OnWindowThread(const std::function<void()>& task);
  // Captures joystick 1 anew at a polling period, as a confirmed resolution dialog does:
  // "Sto&p", the new period, "St&art". True when captured.
  bool Capture(std::uint16_t period);
  // Waits until the converter has handled the stick's position and the peer has received every
  // message sent since the last Forget; false when the timeout passes first.
  bool Settle(std::chrono::milliseconds timeout);
  // Drops the record of what was sent and received so far.
  void Forget();

  StickRamp& Ramp() { return ramp_; }
  const WatchedPoster& Poster() const { return poster_; }
  CountingMidiOut& Midi() { return *midi_; }
  JackMidiReceiver& Peer() { return *peer_; }

 private:
  bool StartJack();
  bool StartProgram(int& argc, char** argv);
  bool OpenOutputToPeer();
  bool ConverterAt(const StickPosition& position);

  std::string problem_;
  std::string jackCycle_;
  ScratchFolder config_;  // the settings and the joystick settings: none, so the defaults
  ScopedEnvVar configHome_;
  ScopedEnvVar midiApi_{"VELVIX_MIDI_API", "jack"};
  ScopedEnvVar virtualJoystick_{"VELVIX_VIRTUAL_JOYSTICK", std::nullopt};
  ScopedEnvVar qtPlatform_{"QT_QPA_PLATFORM", "offscreen"};
  JackServer server_;
  std::unique_ptr<JackMidiReceiver> peer_;
  SdlTestPad pad_;
  StickRamp ramp_{pad_};
  std::unique_ptr<QApplication> app_;
  WatchedPoster poster_;
  std::unique_ptr<CountingMidiOut> midi_;
  mm::MidiSynthDevice* synth_ = nullptr;  // midi_'s
  std::unique_ptr<mm::JoystickDriver> joystick_;
  std::unique_ptr<profile::IniProfile> profile_;
  std::unique_ptr<VelvixDlg> window_;  // last: it goes first
};
