#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct _jack_client;
struct _jack_port;

// A JACK client of the test's own with one MIDI input port, "in", that keeps the bytes of every
// event it receives, in order. It connects to the server JACK_DEFAULT_SERVER names (see
// JackServer). Safe to read from any thread while JACK's thread adds events.
//
// When the server dies (JackServer::Kill) the receiver stays safe to destroy: libjack frees the
// clients of a dead server itself at the next jack_client_open in the process, so a receiver
// told of the shutdown leaves its client to libjack instead of closing it.
//
//   JackMidiReceiver synth("synth");
//   ASSERT_TRUE(synth.Ready()) << synth.Problem();
//   synth.ConnectFrom("Velvix:Velvix");
//   ... send ...
//   ASSERT_TRUE(synth.WaitForEvents(1));
//   EXPECT_EQ(synth.Received()[0], (JackMidiReceiver::Bytes{0x90, 60, 100}));
class JackMidiReceiver {
 public:
  using Bytes = std::vector<std::uint8_t>;
  struct Event {
    Bytes bytes;
    // When the JACK cycle that carried the event ran (all events of one cycle share it).
    std::chrono::steady_clock::time_point arrival;
  };

  // Opens the client (JACK may add a suffix to a name that is taken; PortName() has the real
  // one) and activates it; Ready() tells whether that worked.
  explicit JackMidiReceiver(const std::string& clientName = "velvix-test-receiver");
  ~JackMidiReceiver();
  JackMidiReceiver(const JackMidiReceiver&) = delete;
  JackMidiReceiver& operator=(const JackMidiReceiver&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Problem() const { return problem_; }
  // The input port's full name, "client:in", as the MIDI output's device list shows it.
  std::string PortName() const;

  // Connects a MIDI output port ("client:port") to the input and returns once JACK carries
  // events over the connection; true also when it was connected before.
  bool ConnectFrom(const std::string& outputPort);
  // The full names of every MIDI output port the server has now.
  std::vector<std::string> MidiOutputPorts() const;

  // Waits until at least count events have arrived in all; false if the timeout passes first.
  bool WaitForEvents(std::size_t count,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  std::vector<Event> Events() const;
  std::vector<Bytes> Received() const;
  void Clear();

 private:
  static int OnProcess(std::uint32_t frames, void* receiver);
  static void OnShutdown(void* receiver);
  void Collect(std::uint32_t frames);

  _jack_client* client_ = nullptr;
  _jack_port* port_ = nullptr;
  bool ready_ = false;
  std::atomic<bool> serverGone_{false};
  std::string problem_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<Event> events_;
};
