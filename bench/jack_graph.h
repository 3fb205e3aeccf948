#pragma once

#include <string>
#include <vector>

struct _jack_client;

// A JACK client of the benchmark's own that looks at the server's graph, on the server that
// JACK_DEFAULT_SERVER names.
class JackGraph {
 public:
  JackGraph();
  ~JackGraph();
  JackGraph(const JackGraph&) = delete;
  JackGraph& operator=(const JackGraph&) = delete;

  bool Ready() const { return client_ != nullptr; }
  // The server's rate and period, as a line of a report.
  std::string Cycle() const;
  // The full names of the ports connected to a port ("client:port").
  std::vector<std::string> ConnectionsOf(const std::string& port) const;

 private:
  _jack_client* client_ = nullptr;
};
