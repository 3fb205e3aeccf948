#include "platform/mm/midi/midi_jack_system.h"

#include <jack/jack.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/mm/midi/midi_jack_watches.h"

namespace mm {

namespace {

// Not "Velvix": that name is left to the client of the virtual port, which synths look for.
constexpr const char* kWatchClientName = "Velvix watch";

constexpr jack_nframes_t kSettleCycles = 3;

void Quiet(const char*) {}

// The server that a client opened now reaches, as libjack finds it.
std::string DefaultServer() {
  const char* named = std::getenv("JACK_DEFAULT_SERVER");
  return named != nullptr && *named != '\0' ? named : "default";
}

}  // namespace

std::shared_ptr<JackMidiSystem> JackMidiSystem::Connect() {
  // libjack tells the terminal of every server it cannot reach, at every start without JACK;
  // the driver's own error texts say what the user needs to know. Opening the watch first tells
  // whether a server runs without RtMidi's complaint on the terminal.
  jack_set_error_function(&Quiet);
  jack_set_info_function(&Quiet);
  jack_status_t status{};
  jack_client_t* watch = jack_client_open(kWatchClientName, JackNoStartServer, &status);
  if (watch == nullptr) {
    return nullptr;
  }
  std::shared_ptr<JackMidiSystem> system(new JackMidiSystem(watch));
  JackWatches::OfProcess().Add(system.get(), system->stopped_, DefaultServer());
  jack_on_shutdown(watch, &JackMidiSystem::OnShutdown, system.get());
  return system;
}

JackMidiSystem::JackMidiSystem(jack_client_t* watch) : watch_(watch) {}

JackMidiSystem::~JackMidiSystem() {
  JackWatches::OfProcess().Remove(this);
  // A dead server's client is libjack's to free (see the class); it keeps it listed, so nothing
  // leaks.
  if (!Stopped()) {
    jack_client_close(watch_);
  }
}

// On a thread of libjack's, maybe while the system is being destroyed: it is only a key here.
void JackMidiSystem::OnShutdown(void* system) {
  JackWatches::OfProcess().ServerEnded(system);
}

void JackMidiSystem::Settle() const {
  if (Stopped()) {
    return;
  }
  // The server's frame time, which it moves on by one buffer at the start of each cycle, counts
  // the cycles without a client in them: the cycle under way at the call began before it, the
  // later ones after. The least time covers a callback thread that the scheduler has held back for
  // a moment (the server may run without realtime priority); the most bounds a server that has
  // stalled.
  const jack_nframes_t first = jack_last_frame_time(watch_);
  const jack_nframes_t frames = kSettleCycles * jack_get_buffer_size(watch_);
  const auto start = std::chrono::steady_clock::now();
  const auto least = start + std::chrono::milliseconds(10);
  const auto most = start + std::chrono::milliseconds(500);
  for (auto now = start; now < most && !Stopped(); now = std::chrono::steady_clock::now()) {
    // Unsigned: the frame time wraps around after a day or so at 48 kHz.
    if (now >= least && jack_last_frame_time(watch_) - first >= frames) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace mm
