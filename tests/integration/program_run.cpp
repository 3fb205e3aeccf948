/*
 * Runs a program as a child process and gathers what it writes to standard output and error
 * through one pipe. The constructor forks and then starts a thread that empties the pipe into
 * text_, so a talkative child does not stall on a full pipe. The other methods poll /proc and
 * waitpid. The child is reaped in WaitUntil or ExitStatus, and status_ stays negative until then,
 * which tells the destructor and Signal that the pid may still be signalled. mutex_ guards text_
 * and ended_, which the reading thread writes.
 */
#include "tests/integration/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The signal mask of a line of /proc/PID/status ("SigCgt:\t0000000000004a02").
unsigned long long MaskOf(const std::string& line) {
  // stoull skips the tab after the colon. The example gives 0x4a02, bits 1, 9, 11 and 14, which
  // are signals 2, 10, 12 and 15.
  return std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
}

}  // namespace

std::vector<std::string> Inherited(std::vector<std::string> environment) {
  for (const std::string name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    // The "=" belongs to the match, so an entry such as PATHS=x does not count as PATH.
    const bool given = std::any_of(environment.begin(), environment.end(), [&](const auto& entry) {
      return entry.starts_with(name + "=");
    });
    if (const char* value = std::getenv(name.c_str()); value != nullptr && !given) {
      environment.push_back(name + "=" + value);
    }
  }
  return environment;
}

ProgramRun::ProgramRun(const std::string& program, std::vector<std::string> environment,
                       Preparation prepare, const void* data, std::vector<std::string> arguments) {
  // Everything the child needs is made before the fork.
  std::vector<char*> envp;
  // The pointers lead into the by-value parameters, which outlive the fork; execve needs both
  // lists to end with a null pointer.
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::string path = program;
  program_ = program;
  std::vector<char*> argv = {path.data()};
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  int pipe[2];
  // Close-on-exec keeps both ends out of programs started meanwhile, whose copy of the write end
  // would delay the end of file. The copies made by dup2 lack the flag and survive the exec.
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    return;
  }
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(input, STDIN_FILENO);
    ::dup2(pipe[1], STDOUT_FILENO);
    ::dup2(pipe[1], STDERR_FILENO);
    // Runs after the redirections, so anything it writes lands in the pipe. _exit skips the exit
    // handlers and stdio buffers copied from the test.
    if (prepare != nullptr && !prepare(data)) {
      ::_exit(126);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(input);
  ::close(pipe[1]);
  if (pid < 0) {
    ::close(pipe[0]);
    return;
  }
  pid_ = pid;
  output_ = pipe[0];
  // Started last, because the thread reads output_ without the lock.
  reader_ = std::thread([this] { ReadOutput(); });
}

ProgramRun::~ProgramRun() {
  if (Started() && status_ < 0) {
    ::kill(pid_, SIGKILL);
    ExitStatus();
  }
  // Joined before the close, so that the thread cannot read from a descriptor number already
  // reused.
  if (reader_.joinable()) {
    reader_.join();
  }
  if (output_ >= 0) {
    ::close(output_);
  }
}

void ProgramRun::ReadOutput() {
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      std::lock_guard lock(mutex_);
      ended_ = true;  // every writer has gone: the program and whatever it started
      allRead_.notify_all();
      return;
    }
    // Locked only after the read, so Output can copy the text while the thread waits for more.
    std::lock_guard lock(mutex_);
    text_.append(chunk, static_cast<std::size_t>(got));
  }
}

bool ProgramRun::InMask(const char* mask, int signal) const {
  const std::string field = std::string(mask) + ":";
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) {
      // Signal n is bit n - 1: SIGTERM, 15, is 0x4000.
      return (MaskOf(line) & (1ull << (signal - 1))) != 0;
    }
  }
  return false;
}

bool ProgramRun::Takes(int signal) const {
  std::error_code error;
  // Between fork and exec the link still names the test's binary. With the error code, a link that
  // cannot be read gives false instead of throwing.
  const bool isTheProgram = std::filesystem::equivalent(
      std::filesystem::read_symlink("/proc/" + std::to_string(pid_) + "/exe", error), program_,
      error);
  return isTheProgram && (InMask("SigBlk", signal) || Catches(signal));
}

bool ProgramRun::WaitUntil(bool (ProgramRun::*takes)(int) const, int signal,
                           std::chrono::microseconds poll) {
  const auto deadline = Clock::now() + 30s;
  while (Started() && Clock::now() < deadline) {
    if ((this->*takes)(signal)) {
      return true;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // A child can be reaped only once, so its status is kept for ExitStatus: exit 3 gives 3,
      // SIGKILL gives 128 + 9 = 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return false;
    }
    std::this_thread::sleep_for(poll);
  }
  return false;
}

bool ProgramRun::WaitUntilItCatches(int signal) {
  return WaitUntil(&ProgramRun::Catches, signal, 10ms);
}

bool ProgramRun::WaitUntilItTakes(int signal) {
  return WaitUntil(&ProgramRun::Takes, signal, 100us);
}

void ProgramRun::Signal(int signal) {
  if (Started() && status_ < 0) {
    ::kill(pid_, signal);
  }
}

int ProgramRun::ExitStatus() {
  const auto deadline = Clock::now() + 60s;
  while (Started() && status_ < 0) {
    int status = 0;
    const pid_t result = ::waitpid(pid_, &status, WNOHANG);
    if (result == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (result < 0 && errno != EINTR) {
      break;
    } else {
      // After the kill the loop goes on, since the child must still be reaped.
      if (Clock::now() >= deadline) {
        ::kill(pid_, SIGKILL);
      }
      std::this_thread::sleep_for(10ms);
    }
  }
  return status_;
}

std::string ProgramRun::Output() const {
  std::unique_lock lock(mutex_);
  // While the program runs, the pipe's end is not awaited; the text so far is returned at once.
  if (status_ >= 0) {
    allRead_.wait_for(lock, std::chrono::seconds(5), [this] { return ended_; });
  }
  return text_;
}

StreamsApart RunWithStreamsApart(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment) {
  const auto keeping = [&](const char* dropped, int& status) {
    // The program becomes $0 and its arguments "$@", so spaces and empty arguments survive. With
    // dropped as "2" the script ends in 2>/dev/null, and exec makes the exit status the program's
    // own.
    std::vector<std::string> shell = {
        "-c", std::string("exec \"$0\" \"$@\" ") + dropped + ">/dev/null", program};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    ProgramRun run("/bin/sh", environment, nullptr, nullptr, shell);
    status = run.ExitStatus();
    return run.Output();
  };
  StreamsApart streams;
  int outStatus = -1;
  int errStatus = -1;
  streams.out = keeping("2", outStatus);
  streams.err = keeping("1", errStatus);
  streams.status = outStatus == errStatus ? outStatus : -1;
  return streams;
}
