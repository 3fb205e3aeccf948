#include "tests/support/jack_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/jack_server_turn.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Long enough for every other JACK test of a parallel run to have its turn first.
constexpr std::chrono::minutes kTurnTimeout{4};

// The program's full path as PATH finds it, or "" when it is not there.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return "";
}

void Quiet(const char*) {}

// Whether a client can connect now. libjack complains on stderr for each try while the server
// is not yet up; those complaints are kept quiet meanwhile.
bool ClientCanConnect(const std::string& serverName) {
  jack_set_error_function(&Quiet);
  jack_set_info_function(&Quiet);
  jack_status_t status{};
  const auto options = static_cast<jack_options_t>(JackNoStartServer | JackServerName);
  const std::string probe = "probe of " + serverName;
  jack_client_t* client = jack_client_open(probe.c_str(), options, &status, serverName.c_str());
  jack_set_error_function(nullptr);  // libjack's own printers again
  jack_set_info_function(nullptr);
  if (client == nullptr) {
    return false;
  }
  jack_client_close(client);
  return true;
}

}  // namespace

std::string JackServer::UniqueName() {
  static std::atomic<int> count{0};
  return "velvix-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
}

JackServer::JackServer(std::string name, std::chrono::milliseconds timeout)
    : name_(std::move(name)), defaultServer_("JACK_DEFAULT_SERVER", name_) {
  Start(timeout);
}

JackServer::~JackServer() {
  Stop();
  if (killed_) {
    // A server of the same name takes over the dead one's place in libjack's registry, and
    // gives it back when it stops.
    killed_ = false;
    Start(std::chrono::seconds(30));
    Stop();
  }
  if (log_ >= 0) {
    if (testing::Test::HasFailure()) {
      std::cerr << "jackd (server " << name_ << ") said:\n" << Output() << std::flush;
    }
    ::close(log_);
  }
}

void JackServer::Start(std::chrono::milliseconds timeout) {
  const std::string jackd = FindOnPath("jackd");
  if (jackd.empty()) {
    jackdMissing_ = true;
    problem_ = "jackd is not installed (Debian package jackd2; tools/deps test installs it)";
    return;
  }
  if (turn_ == nullptr) {
    turn_ = std::make_unique<JackServerTurn>(kTurnTimeout);
  }
  if (!turn_->Held()) {
    problem_ = "no turn for a JACK server within four minutes: other tests' servers held it";
    return;
  }
  if (log_ < 0) {
    // Unnamed at once, so that not even a test that crashes leaves it behind.
    char logTemplate[] = "/tmp/velvix-jackd-XXXXXX";
    log_ = ::mkostemp(logTemplate, O_CLOEXEC);
    if (log_ < 0) {
      problem_ = std::string("no file for jackd's output: ") + std::strerror(errno);
      return;
    }
    ::unlink(logTemplate);
  }
  if (Spawn(jackd)) {
    WaitUntilReady(timeout);
  }
}

bool JackServer::Spawn(const std::string& jackd) {
  // Synchronous mode: each cycle waits for every client, so a test client that the scheduler
  // holds back makes the cycle late instead of losing the events of that cycle.
  std::vector<std::string> args = {jackd, "--no-realtime", "--sync", "-n", name_, "-d", "dummy",
                                   "-r",  "48000",         "-p",     "128"};
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child of a threaded process: nothing but async-signal-safe calls until exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server ends with the test
    // and ends cleanly: otherwise the first notice to a client of the dead test kills it with
    // SIGPIPE before it gives back its place in libjack's registry of servers.
    ::signal(SIGPIPE, SIG_IGN);
    if (::getppid() != parent) {
      ::_exit(127);
    }
    ::dup2(input, STDIN_FILENO);
    ::dup2(log_, STDOUT_FILENO);
    ::dup2(log_, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(input);
  if (pid < 0) {
    Fail(std::string("jackd could not be started: ") + std::strerror(errno));
    return false;
  }
  pid_ = pid;
  return true;
}

bool JackServer::WaitUntilReady(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!ClientCanConnect(name_)) {
    if (Reaped(WNOHANG)) {
      Fail("jackd exited before it took a client");
      return false;
    }
    if (Clock::now() >= deadline) {
      Stop();
      Fail("jackd took no client within " + std::to_string(timeout.count()) + " ms");
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

void JackServer::Fail(const std::string& why) {
  problem_ = why + " (server " + name_ + "); jackd said:\n" + Output();
}

bool JackServer::Reaped(int options) {
  int status = 0;
  pid_t result = 0;
  do {
    result = ::waitpid(pid_, &status, options);
  } while (result < 0 && errno == EINTR);
  if (result == 0) {
    return false;
  }
  pid_ = 0;  // reaped, or no longer ours to wait for
  return true;
}

void JackServer::Stop() {
  if (!Running()) {
    return;
  }
  ::kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + 10s;
  while (!Reaped(WNOHANG)) {
    if (Clock::now() >= deadline) {
      Kill();
      return;
    }
    std::this_thread::sleep_for(5ms);
  }
  RemoveLeftovers();
}

void JackServer::Kill() {
  if (!Running()) {
    return;
  }
  ::kill(pid_, SIGKILL);
  Reaped(0);
  killed_ = true;
  RemoveLeftovers();
}

void JackServer::RemoveLeftovers() const {
  // jackd keeps its sockets and semaphores in /dev/shm under the server's name; a killed server,
  // or clients still open when it stopped, leave them behind.
  const std::string sockets = "jack_" + name_ + "_";
  const std::string semaphores = "jack_sem." + std::to_string(::getuid()) + "_" + name_ + "_";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind(sockets, 0) == 0 || file.rfind(semaphores, 0) == 0) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

std::string JackServer::Output() const {
  std::string text;
  char chunk[4096];
  ssize_t got = 0;
  while (log_ >= 0 && (got = ::pread(log_, chunk, sizeof chunk, text.size())) > 0) {
    text.append(chunk, got);
  }
  return text;
}
