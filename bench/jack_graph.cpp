/*
 * Queries a JACK server through a client that is never activated; where opening it failed, the
 * queries give a fixed message or an empty list.
 */
#include "bench/jack_graph.h"

#include <jack/jack.h>

#include <cstdio>

JackGraph::JackGraph() {
  jack_status_t status{};
  client_ = jack_client_open("velvix-bench-graph", JackNoStartServer, &status);
}

JackGraph::~JackGraph() {
  if (client_ != nullptr) {
    jack_client_close(client_);
  }
}

std::string JackGraph::Cycle() const {
  if (client_ == nullptr) {
    return "JACK: no client could connect to ask for the rate and period";
  }
  const jack_nframes_t rate = jack_get_sample_rate(client_);
  const jack_nframes_t frames = jack_get_buffer_size(client_);
  char text[160];
  // At 48000 Hz and 256 frames, for example, the period is 1000.0 * 256 / 48000 = 5.33 ms. Backend
  // and scheduling are fixed text, not asked of the server.
  std::snprintf(text, sizeof text,
                "JACK: dummy backend, %u Hz, %u frames a period (%.2f ms), synchronous, "
                "no realtime scheduling",
                rate, frames, 1000.0 * frames / rate);
  return text;
}

std::vector<std::string> JackGraph::ConnectionsOf(const std::string& port) const {
  std::vector<std::string> names;
  jack_port_t* found = client_ != nullptr ? jack_port_by_name(client_, port.c_str()) : nullptr;
  if (found == nullptr) {
    return names;
  }
  // The list is null when nothing is connected. The caller must free it, so the names are copied
  // out first.
  const char** connections = jack_port_get_all_connections(client_, found);
  for (const char** name = connections; name != nullptr && *name != nullptr; ++name) {
    names.emplace_back(*name);
  }
  jack_free(connections);
  return names;
}
