#pragma once

#include <atomic>
#include <chrono>
#include <string>

struct _jack_client;
struct _jack_port;

// A JACK client with one audio input that notes when sound first reaches it: the listener at
// the end of the built-in synth's chain. Its process callback stamps the cycle in which a sample
// first rises above the floor.
class AudioEar {
 public:
  using Clock = std::chrono::steady_clock;

  // On the server JACK_DEFAULT_SERVER names; Ready() tells whether it could join.
  AudioEar();
  ~AudioEar();
  AudioEar(const AudioEar&) = delete;
  AudioEar& operator=(const AudioEar&) = delete;

  bool Ready() const { return active_; }
  // Connects an output port (as "client:port") to the ear; false when JACK refuses.
  bool ListenTo(const std::string& port);
  // Forgets what it heard, so that the next sound is a first one again.
  void Clear() { heard_.store(0, std::memory_order_release); }
  // When the first sound since the last Clear arrived; waits up to timeout, false when none did.
  bool WaitForSound(Clock::time_point& when, std::chrono::milliseconds timeout) const;

 private:
  static int OnProcess(std::uint32_t frames, void* ear);

  _jack_client* client_ = nullptr;
  _jack_port* port_ = nullptr;
  bool active_ = false;
  std::atomic<Clock::rep> heard_{0};  // the time since the clock's epoch; 0 for nothing yet
};
