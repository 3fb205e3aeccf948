/*
 * Collects MIDI on JACK's process thread and hands copies to the test's threads. OnProcess passes
 * each cycle to Collect, which appends to the event list under the mutex and wakes waiters; the
 * reading methods take the same mutex. The constructor must succeed before ConnectFrom can work.
 */
#include "tests/support/jack_midi_receiver.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <cerrno>
#include <thread>

JackMidiReceiver::JackMidiReceiver(const std::string& clientName) {
  jack_status_t status{};
  client_ = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  if (client_ == nullptr) {
    problem_ = "no JACK server to connect \"" + clientName + "\" to (status " +
               std::to_string(status) + ")";
    return;
  }
  // Both callbacks are set before activation, as JACK requires, and get this object's address,
  // which therefore has to stay fixed while the client is open.
  jack_set_process_callback(client_, &JackMidiReceiver::OnProcess, this);
  jack_on_shutdown(client_, &JackMidiReceiver::OnShutdown, this);
  // The port is in place before activation, so JACK's thread never sees it change.
  port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  // On failure the client stays set though the receiver isn't ready, so the destructor still
  // closes it.
  if (port_ == nullptr || jack_activate(client_) != 0) {
    problem_ = "JACK refused the MIDI input of \"" + clientName + "\"";
    return;
  }
  ready_ = true;
}

JackMidiReceiver::~JackMidiReceiver() {
  if (client_ != nullptr && !serverGone_) {
    jack_client_close(client_);  // the process callback has run for the last time once it returns
  }
}

std::string JackMidiReceiver::PortName() const {
  return port_ != nullptr ? jack_port_name(port_) : std::string();
}

bool JackMidiReceiver::ConnectFrom(const std::string& outputPort) {
  if (!Ready()) {
    return false;
  }
  const int result = jack_connect(client_, outputPort.c_str(), jack_port_name(port_));
  // EEXIST means the two ports are connected already, which counts as success.
  if (result != 0 && result != EEXIST) {
    return false;
  }
  // JACK takes the connection into its graph at the start of a later cycle; events sent before
  // that would not arrive.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (jack_port_connected_to(port_, outputPort.c_str()) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<std::string> JackMidiReceiver::MidiOutputPorts() const {
  std::vector<std::string> names;
  if (client_ == nullptr) {
    return names;
  }
  // JACK returns a null-terminated array, or null when no port matches; the loop handles both. The
  // names are copied because the array is freed below.
  const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
  for (const char** port = ports; port != nullptr && *port != nullptr; ++port) {
    names.emplace_back(*port);
  }
  jack_free(ports);
  return names;
}

int JackMidiReceiver::OnProcess(std::uint32_t frames, void* receiver) {
  static_cast<JackMidiReceiver*>(receiver)->Collect(frames);
  return 0;
}

void JackMidiReceiver::OnShutdown(void* receiver) {
  static_cast<JackMidiReceiver*>(receiver)->serverGone_ = true;
}

void JackMidiReceiver::Collect(std::uint32_t frames) {
  void* buffer = jack_port_get_buffer(port_, frames);
  const std::uint32_t count = jack_midi_get_event_count(buffer);
  if (count == 0) {
    return;
  }
  // Taken before the lock, so waiting for a reader doesn't delay the timestamp.
  const auto arrival = std::chrono::steady_clock::now();
  {
    // A lock on JACK's thread is fine for tests: their server runs without realtime priority.
    std::lock_guard lock(mutex_);
    for (std::uint32_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) == 0) {
        // The event's bytes lie in the port buffer, which is valid only during this cycle, so they
        // are copied.
        events_.push_back(Event{Bytes(event.buffer, event.buffer + event.size), arrival});
      }
    }
  }
  // Notified after the lock is released, so a woken waiter can take the mutex at once.
  arrived_.notify_all();
}

bool JackMidiReceiver::WaitForEvents(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Counts events held since the last Clear, not new ones: with two already stored, waiting for
  // two returns immediately.
  return arrived_.wait_for(lock, timeout, [&] { return events_.size() >= count; });
}

std::vector<JackMidiReceiver::Event> JackMidiReceiver::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<JackMidiReceiver::Bytes> JackMidiReceiver::Received() const {
  std::lock_guard lock(mutex_);
  std::vector<Bytes> received;
  for (const Event& event : events_) {
    received.push_back(event.bytes);
  }
  return received;
}

void JackMidiReceiver::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}
