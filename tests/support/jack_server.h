#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/scoped_env_var.h"

class JackServerTurn;

// A JACK server of the test's own: `jackd --no-realtime --sync -n NAME -d dummy -r 48000 -p 128`,
// which needs no sound card, under a server name that no other test, test run or user's server
// shares. While it lives, JACK_DEFAULT_SERVER names it, so every JACK client the process opens
// (RtMidi's included) reaches it.
//
//   JackServer server;
//   if (server.JackdMissing()) GTEST_SKIP() << server.Problem();
//   ASSERT_TRUE(server.Running()) << server.Problem();
//
// jackd's output goes to a file of its own, kept out of the test's output; it is printed when the
// destructor runs in a test that has failed, and Output() gives it any time. Test servers on one
// machine take turns (see JackServerTurn), and one whose test process dies is stopped with it (it
// gets SIGTERM when the thread that made the JackServer ends, so make it on the test's own thread).
class JackServer {
 public:
  // A server name of its own for each call: the process id and a count.
  static std::string UniqueName();

  // Waits for this machine's turn (up to four minutes), starts jackd and returns once a client
  // can connect to it, or once jackd has exited or the timeout has passed (Running() tells
  // which).
  explicit JackServer(std::string name = UniqueName(),
                      std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Stops the server (SIGTERM, SIGKILL if it lingers), reaps it and removes what it left.
  ~JackServer();
  JackServer(const JackServer&) = delete;
  JackServer& operator=(const JackServer&) = delete;

  const std::string& Name() const { return name_; }
  bool Running() const { return pid_ > 0; }
  // No jackd on PATH: tests skip then (CI installs the jackd2 package).
  bool JackdMissing() const { return jackdMissing_; }
  // Why the server does not run, jackd's output included: for a skip or a failure message.
  const std::string& Problem() const { return problem_; }
  std::string Output() const;

  // Ends the server at once with SIGKILL, as a crash would, and reaps it; the clients connected
  // to it learn of it from JACK as they would of a real crash.
  //
  // Mind libjack after this: the next jack_client_open in the process frees every client of the
  // dead server, so whatever still holds one (RtMidi, the MIDI output driver) must close it
  // before another server is started here (JackServer waits for its server with a client of its
  // own) and before this JackServer is destroyed. A killed server also keeps its place in
  // libjack's registry of servers; the destructor starts and stops one of the same name to free
  // it.
  void Kill();

 private:
  void Start(std::chrono::milliseconds timeout);
  bool Spawn(const std::string& jackd);
  bool WaitUntilReady(std::chrono::milliseconds timeout);
  void Fail(const std::string& why);
  bool Reaped(int options);
  void Stop();
  void RemoveLeftovers() const;

  std::string name_;
  ScopedEnvVar defaultServer_;
  std::unique_ptr<JackServerTurn> turn_;
  int log_ = -1;  // jackd's output
  pid_t pid_ = 0;
  bool killed_ = false;
  bool jackdMissing_ = false;
  std::string problem_;
};
