#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

struct _jack_client;

namespace mm {

// A JACK client of Velvix's own whose main job is to learn that the server has gone. RtMidi's
// JACK backend never says so: once the server dies its process callback stops, and a send then
// fills RtMidi's ring buffer and at last spins in it for ever. JACK calls this client's shutdown
// callback, on a thread of its own, as soon as the server closes the connection (it exits or is
// killed), and the outputs stop touching RtMidi from then on.
//
// libjack has a trap here: once a server has died, the next jack_client_open in the process
// frees every client of the dead one, so closing any of them after that touches freed memory.
// Hence the driver closes all outputs of a dead server before it connects again, and the watch
// leaves a dead client to libjack instead of closing it.
//
// The watch also counts the server's process cycles, for waiting on JACK where RtMidi does not
// (see Settle and MidiRtOut).
class MidiJackWatch {
 public:
  // Connects to the server that JACK_DEFAULT_SERVER names (the default one without it), never
  // starting one; null when none runs.
  static std::shared_ptr<MidiJackWatch> Connect();
  ~MidiJackWatch();
  MidiJackWatch(const MidiJackWatch&) = delete;
  MidiJackWatch& operator=(const MidiJackWatch&) = delete;

  bool ServerGone() const { return gone_.load(std::memory_order_acquire); }

  // Returns once the server has run a few more process cycles and some milliseconds have
  // passed, or it has gone, or half a second has passed: time for a new connection to enter
  // JACK's graph, and for a process callback of another client that has begun to end.
  void Settle() const;

 private:
  explicit MidiJackWatch(_jack_client* client);
  static void OnShutdown(void* watch);
  static int OnProcess(std::uint32_t frames, void* watch);

  _jack_client* client_;
  std::atomic<bool> gone_{false};
  std::atomic<std::uint64_t> cycles_{0};
};

}  // namespace mm
