#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The environment entries given, then those of the test's own that a program under test needs
// too, unless given: PATH and the sanitizers' options.
std::vector<std::string> Inherited(std::vector<std::string> environment);

// A program started in a process of its own with exactly the environment and the arguments
// given, its standard output and error kept together. Ended by the destructor (SIGKILL) if it still
// runs.
//
//   ProgramRun velvix(VELVIX_BINARY, {"QT_QPA_PLATFORM=offscreen", ...});
//   ASSERT_TRUE(velvix.WaitUntilItCatches(SIGTERM));
//   velvix.Signal(SIGTERM);
//   EXPECT_EQ(velvix.ExitStatus(), 0);
class ProgramRun {
 public:
  // What the child does before it runs the program, such as giving up root: calls that are
  // safe in a child of a threaded process only (no allocation, no locks). A false result ends
  // the child with exit status 126 instead.
  using Preparation = bool (*)(const void* data);

  ProgramRun(const std::string& program, std::vector<std::string> environment,
             Preparation prepare = nullptr, const void* data = nullptr,
             std::vector<std::string> arguments = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Waits until the program has a handler for the signal, as Velvix does for SIGTERM once its
  // main window is shown; false when it has ended or 30 seconds have passed.
  bool WaitUntilItCatches(int signal);
  // Waits, looking every 0.1 ms, until the program holds the signal back (blocks it, as Velvix
  // does from its first step until its window shows) or catches it; false as above. Only the
  // program counts, not the child before it has become the program, whose masks are the test's.
  bool WaitUntilItTakes(int signal);
  void Signal(int signal);
  // Waits for the program to end (60 seconds, then it is killed): its exit status, or 128 plus
  // the signal that ended it.
  int ExitStatus();
  // All it has written so far; once it has ended, all it wrote (what is still on its way through
  // the pipe is waited for, a few seconds at most: whatever it started may hold the pipe open).
  std::string Output() const;

 private:
  void ReadOutput();
  // Whether the signal is in one of the masks of /proc/PID/status ("SigBlk", "SigCgt").
  bool InMask(const char* mask, int signal) const;
  bool WaitUntil(bool (ProgramRun::*takes)(int) const, int signal, std::chrono::microseconds poll);
  bool Catches(int signal) const { return InMask("SigCgt", signal); }
  bool Takes(int signal) const;

  std::filesystem::path program_;
  pid_t pid_ = 0;
  int output_ = -1;
  mutable std::mutex mutex_;
  mutable std::condition_variable allRead_;
  bool ended_ = false;  // the pipe has no writer left
  std::string text_;
  std::thread reader_;
  int status_ = -1;
};

// What a program that ends by itself writes on each of its two streams, which ProgramRun keeps
// together: it is run twice, once with its standard error sent to /dev/null and once with its
// standard output, as a shell sends them.
struct StreamsApart {
  int status = -1;  // of both runs, -1 when they differ
  std::string out;
  std::string err;
};
StreamsApart RunWithStreamsApart(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment);
