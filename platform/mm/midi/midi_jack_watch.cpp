#include "platform/mm/midi/midi_jack_watch.h"

#include <jack/jack.h>

#include <chrono>
#include <thread>

namespace mm {

namespace {

// Not "Velvix": that name is left to the client of the virtual port, which synths look for.
constexpr const char* kWatchClientName = "Velvix watch";

void Quiet(const char*) {}

}  // namespace

std::shared_ptr<MidiJackWatch> MidiJackWatch::Connect() {
  // libjack tells the terminal of every server it cannot reach, at every start without JACK;
  // the driver's own error texts say what the user needs to know.
  jack_set_error_function(&Quiet);
  jack_set_info_function(&Quiet);
  jack_status_t status{};
  jack_client_t* client = jack_client_open(kWatchClientName, JackNoStartServer, &status);
  if (client == nullptr) {
    return nullptr;
  }
  std::shared_ptr<MidiJackWatch> watch(new MidiJackWatch(client));
  jack_on_shutdown(client, &MidiJackWatch::OnShutdown, watch.get());
  jack_set_process_callback(client, &MidiJackWatch::OnProcess, watch.get());
  if (jack_activate(client) != 0) {
    return nullptr;
  }
  return watch;
}

MidiJackWatch::MidiJackWatch(jack_client_t* client) : client_(client) {}

MidiJackWatch::~MidiJackWatch() {
  // A dead server's client is libjack's to free (see above); it keeps it listed, so nothing leaks.
  if (!ServerGone()) {
    jack_client_close(client_);
  }
}

void MidiJackWatch::OnShutdown(void* watch) {
  static_cast<MidiJackWatch*>(watch)->gone_.store(true, std::memory_order_release);
}

int MidiJackWatch::OnProcess(std::uint32_t /*frames*/, void* watch) {
  static_cast<MidiJackWatch*>(watch)->cycles_.fetch_add(1, std::memory_order_release);
  return 0;
}

void MidiJackWatch::Settle() const {
  // The first cycle counted may have begun before the call, the later ones began after it. The
  // least time covers a callback thread that the scheduler has held back for a moment (the
  // server may run without realtime priority); the most bounds a server that has stalled.
  const std::uint64_t until = cycles_.load(std::memory_order_acquire) + 3;
  const auto start = std::chrono::steady_clock::now();
  const auto least = start + std::chrono::milliseconds(10);
  const auto most = start + std::chrono::milliseconds(500);
  for (auto now = start; now < most && !ServerGone(); now = std::chrono::steady_clock::now()) {
    if (now >= least && cycles_.load(std::memory_order_acquire) >= until) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace mm
