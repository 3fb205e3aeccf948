#pragma once

#include <atomic>
#include <memory>

#include "platform/mm/midi/midi_system.h"

struct _jack_client;

namespace mm {

// A running JACK server, with every quirk of JACK and of RtMidi's JACK backend that Velvix works
// around:
//
// - RtMidi never says that the server has gone: once it dies RtMidi's process callback stops, and
//   a send then fills RtMidi's ring buffer and at last spins in it for ever. So this class keeps a
//   JACK client of its own, "Velvix watch", whose shutdown callback JACK calls on a thread of its
//   own as soon as the server closes the connection (it exits or is killed); Stopped() tells it
//   from then on, and the outputs stop touching RtMidi. The client is never activated: it takes no
//   part in the server's cycles, so it costs nothing while the server runs, and its connection
//   brings the shutdown all the same.
//
// - libjack frees every client of a dead server at the next jack_client_open in the process, so
//   closing any of them after that touches freed memory. Hence the driver closes all outputs of a
//   stopped server before it connects again, and this class leaves its dead client to libjack
//   instead of closing it. Every system of a server stops as soon as one watch hears of its end
//   (JackWatches), so that no output of it still thinks it runs.
//
// - RtMidi's process callback reads the port and the ring buffer that its sends fill, with nothing
//   to keep it from RtMidi's close, and a new port's connection takes a cycle or two to carry
//   messages. Settle() waits on the server's cycles for that (see MidiClient).
class JackMidiSystem final : public MidiSystem {
 public:
  // The server that JACK_DEFAULT_SERVER names (the default one without it), never started here;
  // null when none runs.
  static std::shared_ptr<JackMidiSystem> Connect();
  ~JackMidiSystem() override;
  JackMidiSystem(const JackMidiSystem&) = delete;
  JackMidiSystem& operator=(const JackMidiSystem&) = delete;

  MidiApi Api() const override { return MidiApi::Jack; }
  bool Stopped() const override { return stopped_.load(std::memory_order_acquire); }
  // Returns once the server has begun three more process cycles and some milliseconds have
  // passed, or it has stopped, or half a second has passed.
  void Settle() const override;

 private:
  explicit JackMidiSystem(_jack_client* watch);
  static void OnShutdown(void* system);

  _jack_client* watch_;
  std::atomic<bool> stopped_{false};
};

}  // namespace mm
