// velvix_bench_floor: the benchmarks' floor, a program that does with each line of the virtual
// joystick what Velvix does with a move, without polling anything. It reads the lines from the
// FIFO that VELVIX_VIRTUAL_JOYSTICK names with blocking reads, encodes X and Y with the
// converter's encoder and the mappings of the settings in $XDG_CONFIG_HOME/velvix/win.ini,
// and hands each message that differs from the axis's last one at once to its JACK client,
// which sends it from "velvix-bench-floor:out" in JACK's next cycle (as RtMidi sends Velvix's).
// It ends when the FIFO's writer closes it.
#include <fcntl.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/wire_bytes.h"
#include "core/converter_state.h"
#include "core/midi_encoding.h"
#include "platform/mm/joystick/virtual/virtual_joystick_line.h"
#include "platform/profile/ini_profile.h"
#include "settings/settings.h"

namespace {

constexpr std::size_t kQueueBytes = 1 << 14;

// The output and the messages on their way to JACK's thread: a length byte, then the bytes.
struct FloorOutput {
  jack_port_t* port = nullptr;
  jack_ringbuffer_t* queue = nullptr;
};

int Process(jack_nframes_t frames, void* data) {
  const auto& output = *static_cast<FloorOutput*>(data);
  void* buffer = jack_port_get_buffer(output.port, frames);
  jack_midi_clear_buffer(buffer);
  unsigned char size = 0;
  while (jack_ringbuffer_peek(output.queue, reinterpret_cast<char*>(&size), 1) == 1 &&
         jack_ringbuffer_read_space(output.queue) >= 1u + size) {
    unsigned char bytes[4];
    jack_ringbuffer_read_advance(output.queue, 1);
    jack_ringbuffer_read(output.queue, reinterpret_cast<char*>(bytes), size);
    jack_midi_event_write(buffer, 0, bytes, size);
  }
  return 0;
}

void Queue(FloorOutput& output, std::uint32_t message) {
  const std::vector<std::uint8_t> bytes = WireBytes(message);
  if (bytes.empty() || jack_ringbuffer_write_space(output.queue) < 1 + bytes.size()) {
    return;
  }
  const auto size = static_cast<char>(bytes.size());
  jack_ringbuffer_write(output.queue, &size, 1);
  jack_ringbuffer_write(output.queue, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// One axis as OnJoyMove handles it: sent when its mapping is on and its message has changed.
void SendAxis(FloorOutput& output, std::uint16_t position, const MoveMsg& mapping,
              std::uint32_t& last) {
  if (mapping.Event == 0) {
    return;
  }
  const std::uint32_t message = MakeMoveMsg(position, mapping);
  if (message != last) {
    Queue(output, message);
    last = message;
  }
}

void ReadLines(int fd, ConverterState& state, FloorOutput& output) {
  std::string line;
  char chunk[512];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return;
    }
    for (const char c : std::string_view(chunk, static_cast<std::size_t>(got))) {
      if (c != '\n') {
        line += c;
        continue;
      }
      const mm::VirtualJoystickLine parsed = mm::ParseVirtualJoystickLine(line);
      if (parsed.kind == mm::VirtualJoystickLineKind::State) {
        SendAxis(output, parsed.state.x, state.XMove, state.LastX);
        SendAxis(output, parsed.state.y, state.YMove, state.LastY);
      }
      line.clear();
    }
  }
}

}  // namespace

int main() {
  const char* path = std::getenv("VELVIX_VIRTUAL_JOYSTICK");
  if (path == nullptr) {
    std::fprintf(stderr, "velvix_bench_floor: VELVIX_VIRTUAL_JOYSTICK names no FIFO\n");
    return 2;
  }
  ConverterState state;
  profile::IniProfile profile;
  LoadSettings(state, profile);
  jack_status_t status{};
  jack_client_t* client = jack_client_open("velvix-bench-floor", JackNoStartServer, &status);
  if (client == nullptr) {
    std::fprintf(stderr, "velvix_bench_floor: no JACK server (status %d)\n", status);
    return 1;
  }
  FloorOutput output;
  output.queue = jack_ringbuffer_create(kQueueBytes);
  output.port = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  jack_set_process_callback(client, Process, &output);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (output.port == nullptr || jack_activate(client) != 0 || fd < 0) {
    std::fprintf(stderr, "velvix_bench_floor: no MIDI output or no %s\n", path);
    return 1;
  }
  ReadLines(fd, state, output);
  ::close(fd);
  jack_client_close(client);
  jack_ringbuffer_free(output.queue);
  return 0;
}
