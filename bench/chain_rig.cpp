/*
 * Brings up the JACK peer, the virtual joystick and the program's window in turn, then lets a
 * worker thread drive them while the constructing thread runs Qt's loop. The first step that fails
 * leaves its reason in problem_, and the later ones are skipped. Moves pass through the window's
 * converter to midi_, which logs the messages, and over JACK to peer_. Settle compares those two
 * ends, so Forget empties both together. Capture and Settle reach the window through
 * OnWindowThread, which needs Run's loop to be turning.
 */
#include "bench/chain_rig.h"

#include <QApplication>
#include <cstdio>
#include <thread>

#include "bench/jack_graph.h"
#include "core/midi_encoding.h"
#include "platform/mm/joystick/joystick_driver.h"
#include "platform/mm/midi/midi_synth_device.h"
#include "platform/profile/ini_profile.h"
#include "ui/resource_ids.h"
#include "ui/velvix_dlg.h"

ChainRig::ChainRig(int& argc, char** argv)
    : configHome_("XDG_CONFIG_HOME", config_.Path().string()) {
  if (config_.Path().empty()) {
    problem_ = "no scratch folder for the settings";
    return;
  }
  if (StartJack() && StartProgram(argc, argv)) {
    OpenOutputToPeer();
  }
}

// Defaulted here, where the types that the header only declares are complete, as unique_ptr needs
// to delete them.
ChainRig::~ChainRig() = default;

bool ChainRig::StartJack() {
  if (!server_.Running()) {
    problem_ = server_.Problem();
    return false;
  }
  jackCycle_ = JackGraph().Cycle();
  peer_ = std::make_unique<JackMidiReceiver>("velvix-bench-peer");
  if (!peer_->Ready()) {
    problem_ = peer_->Problem();
    return false;
  }
  return true;
}

// The joystick is plugged in before the window exists, as a player's is before "St&art".
bool ChainRig::StartProgram(int& argc, char** argv) {
  if (!ramp_.Plug()) {
    problem_ = std::string("SDL refused the virtual joystick: ") + SDL_GetError();
    return false;
  }
  app_ = std::make_unique<QApplication>(argc, argv);
  auto synth = std::make_unique<mm::MidiSynthDevice>();
  // Taken before the move empties synth; midi_ owns the device from then on.
  synth_ = synth.get();
  midi_ = std::make_unique<CountingMidiOut>(std::move(synth));
  joystick_ = std::make_unique<mm::JoystickDriver>(poster_.Poster());
  profile_ = std::make_unique<profile::IniProfile>();
  window_ = std::make_unique<VelvixDlg>(*midi_, *joystick_, *synth_, *profile_);
  if (!window_->Create()) {
    problem_ = "the main window could not be made";
    return false;
  }
  window_->Show(win::SW_SHOWNORMAL);
  return true;
}

// Chosen in the "&Out" menu like any device: the peer's input is one of the destinations.
bool ChainRig::OpenOutputToPeer() {
  const std::uint16_t devices = midi_->midiOutGetNumDevs();
  for (std::uint16_t id = 0; id < devices; ++id) {
    MIDIOUTCAPS caps;
    if (midi_->midiOutGetDevCaps(id, caps) == MMSYSERR_NOERROR &&
        caps.szPname == peer_->PortName()) {
      // Device 0 is command kCommandOutNone + 2, device 3 is kCommandOutNone + 5.
      win::SendMessage(window_->Handle(), win::WM_COMMAND, kCommandOutNone + 2 + id, 0);
      break;
    }
  }
  if (window_->MidiOut == 0) {
    problem_ = "no MIDI output to " + peer_->PortName() + " could be opened";
    return false;
  }
  // Drops whatever opening the output may have sent, so counting starts from zero.
  Forget();
  return true;
}

int ChainRig::Run(const std::function<int()>& work) {
  int result = 1;
  // The queued exit waits for exec() to start, so work that ends at once still stops the loop.
  std::thread worker([&] {
    result = work();
    // exit, not quit: quit first asks the windows to close, and the main window refuses.
    QMetaObject::invokeMethod(
        app_.get(), [] { QApplication::exit(0); }, Qt::QueuedConnection);
  });
  QApplication::exec();
  worker.join();
  return result;
}

// Deadlocks when called on the window's thread itself; blocking keeps the reference to task valid.
void ChainRig::OnWindowThread(const std::function<void()>& task) {
  QMetaObject::invokeMethod(
      app_.get(), [&task] { task(); }, Qt::BlockingQueuedConnection);
}

bool ChainRig::Capture(std::uint16_t period) {
  bool captured = false;
  OnWindowThread([&] {
    win::SendMessage(window_->Handle(), win::WM_COMMAND, kCommandStop, 0);
    window_->Period = period;
    win::SendMessage(window_->Handle(), win::WM_COMMAND, kCommandStart, 0);
    captured = window_->Capturing;
  });
  return captured;
}

bool ChainRig::Settle(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const StickPosition position = ramp_.Position();
  while (!ConverterAt(position)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One deadline covers both waits: of 500 ms, 120 spent on the converter leave 380 for the peer.
  // The sent count is read only now, once the converter has caught up with the stick.
  const auto left = deadline - std::chrono::steady_clock::now();
  return peer_->WaitForEvents(midi_->Sent().Size(),
                              std::chrono::duration_cast<std::chrono::milliseconds>(left));
}

// Every step of the ramp changes both axes' messages, so the last ones sent tell where the
// converter is.
bool ChainRig::ConverterAt(const StickPosition& position) {
  bool at = false;
  OnWindowThread([&] {
    at = window_->LastX == MakeMoveMsg(position.x, window_->XMove) &&
         window_->LastY == MakeMoveMsg(position.y, window_->YMove);
  });
  return at;
}

void ChainRig::Forget() {
  midi_->Sent().Take();
  peer_->Clear();
}
