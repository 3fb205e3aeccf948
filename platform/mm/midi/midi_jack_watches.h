#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace mm {

// The JACK watch clients of the process, each with the server it watches and the flag that says
// it has stopped. JACK tells each client of its server's end on a thread of its own and at its
// own moment; the first watch to hear of it stops every watch of that server. Until then an
// output whose watch had not heard yet would open a client of the dead server, and libjack frees
// every client of a dead server at the next open in the process: the clients that the others
// still had to close (see JackMidiSystem).
class JackWatches {
 public:
  // The list every JackMidiSystem is in.
  static JackWatches& OfProcess();

  // A watch is known by its key, which ServerEnded may be given after the watch is removed.
  void Add(const void* key, std::atomic<bool>& stopped, std::string server);
  void Remove(const void* key);
  // Sets the flag of every watch of the server that key watches; nothing once key is removed.
  void ServerEnded(const void* key);

 private:
  struct Watch {
    const void* key;
    std::atomic<bool>* stopped;
    std::string server;
  };

  std::mutex mutex_;
  std::vector<Watch> watches_;
};

}  // namespace mm
