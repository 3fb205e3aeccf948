#pragma once

#include <chrono>

// The turn of this process to run test JACK servers on this machine. Test servers cannot run
// side by side: jackd2 keeps each client's socket in /dev/shm under the client's name alone, so
// two servers' clients of one name (every test's "Velvix") can take each other's place while
// they connect, and libjack's registry has room for eight servers in all. So tests take turns,
// through a lock file in /tmp held with flock (a process that dies gives its turn back), and
// tests run in parallel wait instead of failing. The servers of one process share its turn.
class JackServerTurn {
 public:
  // Waits up to timeout for the turn; Held() tells whether it came.
  explicit JackServerTurn(std::chrono::milliseconds timeout);
  ~JackServerTurn();
  JackServerTurn(const JackServerTurn&) = delete;
  JackServerTurn& operator=(const JackServerTurn&) = delete;

  bool Held() const { return held_; }

 private:
  bool held_ = false;
};
