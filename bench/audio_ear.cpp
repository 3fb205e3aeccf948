/*
 * Times the first sound to reach a JACK input port. JACK's process thread scans the samples and
 * stamps heard_, while a caller's thread connects the port, clears the stamp and polls for it.
 * Once set, the stamp stays until Clear, so a caller clears it before causing the sound to be
 * timed.
 */
#include "bench/audio_ear.h"

#include <jack/jack.h>

#include <cmath>
#include <thread>

namespace {

// Above FluidSynth's dither, far below the quietest note.
constexpr float kFloor = 1e-3F;

}  // namespace

AudioEar::AudioEar() {
  client_ = jack_client_open("Velvix bench ear", JackNoStartServer, nullptr);
  if (client_ == nullptr) {
    return;
  }
  // The port is there before the process callback can run, which reads it.
  port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
  jack_set_process_callback(client_, &AudioEar::OnProcess, this);
  active_ = port_ != nullptr && jack_activate(client_) == 0;
}

AudioEar::~AudioEar() {
  if (client_ != nullptr) {
    jack_client_close(client_);
  }
}

bool AudioEar::ListenTo(const std::string& port) {
  // active_ implies both a client and a port, so the calls behind it never see null.
  return active_ && jack_connect(client_, port.c_str(), jack_port_name(port_)) == 0;
}

int AudioEar::OnProcess(std::uint32_t frames, void* data) {
  auto* ear = static_cast<AudioEar*>(data);
  if (ear->heard_.load(std::memory_order_acquire) != 0) {
    return 0;
  }
  const auto* samples = static_cast<const float*>(jack_port_get_buffer(ear->port_, frames));
  for (std::uint32_t i = 0; i < frames; ++i) {
    if (std::fabs(samples[i]) > kFloor) {
      ear->heard_.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
      break;
    }
  }
  return 0;
}

bool AudioEar::WaitForSound(Clock::time_point& when, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (const Clock::rep heard = heard_.load(std::memory_order_acquire); heard != 0) {
      when = Clock::time_point(Clock::duration(heard));
      return true;
    }
    // The pause delays only the return, by about 200 microseconds; the time handed back was taken
    // in the callback.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}
