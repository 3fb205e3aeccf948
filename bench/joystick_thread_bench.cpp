// What the joystick driver's own thread costs while a capture runs, at the polling periods 1, 10
// and 50 ms: CPU time per second and per wake-up of the thread (the kernel's count of the times it
// was scheduled in: every sample and every task), with the stick still and with it moving.
// Nothing but the driver runs: joystick 1 is an SDL virtual device of the benchmark's own, moved
// by the benchmark's thread, and the posts go to a poster that only counts them. Beside it, in
// the same time, a thread that does nothing but sleep to the next millisecond gives the floor
// that this machine puts under any wake-up; the driver's own work is the difference. A second
// table does the same with the virtual joystick (VELVIX_VIRTUAL_JOYSTICK on a FIFO without a
// writer), whose reader thread is shown too. Then one and four virtual joysticks captured at
// once, each on a FIFO that the benchmark keeps a writer on, still and with every stick moving
// every millisecond: the thread's CPU and wake-ups, and its CPU per line written and per move
// posted. A last table gives the onset: how long after the stick moves, having been still for 20
// to 90 ms, the driver posts the move.
//
//   velvix_bench_joystick               3 s for each CPU figure, 200 moves for each onset
//   velvix_bench_joystick --seconds N --moves M
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/mm/joystick/joystick_driver.h"
#include "tests/support/fifo_writer.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/support/sdl_test_pad.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr HWND kWindow = 1;

class CountingPoster final {
 public:
  MessagePoster Poster() {
    return {.post = [](HWND, std::uint16_t, std::uint16_t, std::uint32_t) { return true; },
            .postReplacing =
                [this](HWND, std::uint16_t, std::uint16_t, std::uint32_t) {
                  ++moves_;
                  return true;
                },
            .notify = nullptr};
  }
  long Moves() const { return moves_; }

 private:
  std::atomic<long> moves_{0};
};

std::set<int> Tasks() {
  std::set<int> tasks;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    tasks.insert(std::stoi(entry.path().filename().string()));
  }
  return tasks;
}

std::string TaskName(int tid) {
  std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// The threads of the process that were not there before, by name; several of one name (the
// readers of several virtual joysticks) numbered from the second on: "velvix-vjoy 2".
std::map<std::string, int> NewThreads(const std::set<int>& before) {
  std::map<std::string, int> threads;
  std::map<std::string, int> named;
  for (const int tid : Tasks()) {
    if (before.count(tid) == 0) {
      const std::string name = TaskName(tid);
      const int place = ++named[name];
      threads[place == 1 ? name : name + " " + std::to_string(place)] = tid;
    }
  }
  return threads;
}

// One thread's figures from /proc/self/task/TID/schedstat: time on the CPU, times scheduled in.
struct ThreadUsage {
  std::uint64_t cpuNs = 0;
  std::uint64_t runs = 0;
};

ThreadUsage Usage(int tid) {
  std::ifstream schedstat("/proc/self/task/" + std::to_string(tid) + "/schedstat");
  ThreadUsage usage;
  std::uint64_t waitNs = 0;
  schedstat >> usage.cpuNs >> waitNs >> usage.runs;
  return usage;
}

struct Figures {
  double cpuMsPerS = 0;
  double runsPerS = 0;
  double usPerRun = 0;
};

Figures Between(const ThreadUsage& before, const ThreadUsage& after, double seconds) {
  const double cpuMs = static_cast<double>(after.cpuNs - before.cpuNs) / 1e6;
  const double runs = static_cast<double>(after.runs - before.runs);
  return {cpuMs / seconds, runs / seconds, runs > 0 ? cpuMs * 1000 / runs : 0};
}

// A thread that only sleeps to the next millisecond, again and again: what a wake-up costs here.
class Sleeper {
 public:
  Sleeper() : thread_([this] { Run(); }) {}
  ~Sleeper() {
    stopping_ = true;
    thread_.join();
  }
  int Tid() const { return tid_; }

 private:
  void Run() {
    tid_ = static_cast<int>(gettid());
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (!stopping_) {
      next.tv_nsec += 1000000;
      if (next.tv_nsec >= 1000000000) {
        next.tv_nsec -= 1000000000;
        ++next.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
  }

  std::atomic<bool> stopping_{false};
  std::atomic<int> tid_{0};
  std::thread thread_;
};

// The figures of the threads over a run of during, the sleeper's among them.
std::map<std::string, Figures> Measure(const std::map<std::string, int>& threads,
                                       const Sleeper& sleeper,
                                       const std::function<void()>& during) {
  std::map<std::string, ThreadUsage> before;
  for (const auto& [name, tid] : threads) {
    before[name] = Usage(tid);
  }
  const ThreadUsage sleeperBefore = Usage(sleeper.Tid());
  const Clock::time_point start = Clock::now();
  during();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::map<std::string, Figures> figures;
  for (const auto& [name, tid] : threads) {
    figures[name] = Between(before[name], Usage(tid), seconds);
  }
  figures["(sleeper)"] = Between(sleeperBefore, Usage(sleeper.Tid()), seconds);
  return figures;
}

void PrintHeader(const char* title) {
  std::printf("\n%s\n%-18s %-7s %7s  %9s  %8s  %8s  %12s  %8s\n", title, "thread", "stick",
              "period", "CPU ms/s", "runs/s", "us/run", "sleeper us", "moves/s");
}

void PrintRows(const std::map<std::string, Figures>& figures, const char* stick,
               std::uint16_t period, double movesPerS) {
  const Figures& sleeper = figures.at("(sleeper)");
  for (const auto& [name, f] : figures) {
    if (name != "(sleeper)") {
      std::printf("%-18s %-7s %4u ms  %9.2f  %8.0f  %8.2f  %12.2f  %8.0f\n", name.c_str(), stick,
                  period, f.cpuMsPerS, f.runsPerS, f.usPerRun, sleeper.usPerRun, movesPerS);
    }
  }
}

// Steps the stick back and forth every millisecond for time.
void MoveFor(SdlTestPad& pad, std::chrono::seconds time) {
  const Clock::time_point end = Clock::now() + time;
  for (int i = 0; Clock::now() < end; ++i) {
    pad.Move(static_cast<Sint16>(i % 2 * 4096), 0, 0);
    std::this_thread::sleep_for(1ms);
  }
}

void BenchTestPad(std::chrono::seconds time, const Sleeper& sleeper) {
  SdlTestPad pad;
  if (!pad.Plug("Bench pad", 0, 0, 0)) {
    std::fprintf(stderr, "velvix bench: SDL refused the test pad\n");
    return;
  }
  const std::set<int> before = Tasks();
  CountingPoster poster;
  mm::JoystickDriver driver(poster.Poster());
  JOYCAPS caps;
  driver.joyGetDevCaps(JOYSTICKID1, caps);  // starts the driver's thread
  const auto threads = NewThreads(before);
  PrintHeader("Joystick 1 an SDL virtual device of the benchmark's");
  for (const std::uint16_t period : {1, 10, 50}) {
    driver.joySetCapture(kWindow, JOYSTICKID1, period, true);
    std::this_thread::sleep_for(200ms);
    PrintRows(Measure(threads, sleeper, [&] { std::this_thread::sleep_for(time); }), "still",
              period, 0);
    const long moves = poster.Moves();
    const auto moving = Measure(threads, sleeper, [&] { MoveFor(pad, time); });
    PrintRows(moving, "moving", period,
              static_cast<double>(poster.Moves() - moves) / static_cast<double>(time.count()));
    driver.joyReleaseCapture(JOYSTICKID1);
  }
}

void BenchVirtualJoystick(std::chrono::seconds time, const Sleeper& sleeper) {
  ScratchFolder dir;
  const std::string fifo = (dir / "joystick").string();
  mkfifo(fifo.c_str(), 0600);
  ScopedEnvVar path("VELVIX_VIRTUAL_JOYSTICK", fifo);
  const std::set<int> before = Tasks();
  CountingPoster poster;
  mm::JoystickDriver driver(poster.Poster());
  JOYCAPS caps;
  driver.joyGetDevCaps(JOYSTICKID1, caps);
  std::this_thread::sleep_for(100ms);  // for the reader's thread to be named
  const auto threads = NewThreads(before);
  PrintHeader("Joystick 1 the virtual joystick, on a FIFO without a writer");
  for (const std::uint16_t period : {1, 10, 50}) {
    driver.joySetCapture(kWindow, JOYSTICKID1, period, true);
    std::this_thread::sleep_for(200ms);
    PrintRows(Measure(threads, sleeper, [&] { std::this_thread::sleep_for(time); }), "still",
              period, 0);
    driver.joyReleaseCapture(JOYSTICKID1);
  }
}

// Writes a line to each FIFO every millisecond for time, each stick stepping back and forth; how
// many were written. A line that finds its FIFO full is left out, as a writer that does not wait
// would.
long MoveAllFor(const std::vector<int>& writers, std::chrono::seconds time) {
  long lines = 0;
  const Clock::time_point end = Clock::now() + time;
  for (int i = 0; Clock::now() < end; ++i) {
    const std::string line = std::to_string(32768 + i % 2 * 4096) + " 32768 0\n";
    for (const int writer : writers) {
      lines += write(writer, line.data(), line.size()) > 0 ? 1 : 0;
    }
    std::this_thread::sleep_for(1ms);
  }
  return lines;
}

// count virtual joysticks, each on a FIFO with a writer kept open, all captured at once.
void BenchVirtualJoysticks(int count, std::chrono::seconds time, const Sleeper& sleeper) {
  ScratchFolder dir;
  std::string paths;
  for (int i = 0; i < count; ++i) {
    const std::string fifo = (dir / ("joystick" + std::to_string(i + 1))).string();
    mkfifo(fifo.c_str(), 0600);
    paths += (i > 0 ? ":" : "") + fifo;
  }
  ScopedEnvVar path("VELVIX_VIRTUAL_JOYSTICK", paths);
  const std::set<int> before = Tasks();
  CountingPoster poster;
  mm::JoystickDriver driver(poster.Poster());
  std::vector<int> writers;
  for (int i = 0; i < count; ++i) {
    writers.push_back(OpenFifoForWriting((dir / ("joystick" + std::to_string(i + 1))).string()));
  }
  JOYCAPS caps;
  driver.joyGetDevCaps(JOYSTICKID1, caps);
  std::this_thread::sleep_for(100ms);  // for the readers' threads to be named
  const auto threads = NewThreads(before);
  const std::string title = std::to_string(count) +
                            (count == 1 ? " virtual joystick" : " virtual joysticks") +
                            " captured at once, each on a FIFO with a writer, all moving";
  PrintHeader(title.c_str());
  for (const std::uint16_t period : {1, 10, 50}) {
    for (std::uint16_t joyId = 0; joyId < count; ++joyId) {
      driver.joySetCapture(kWindow + joyId, joyId, period, true);
    }
    std::this_thread::sleep_for(200ms);
    PrintRows(Measure(threads, sleeper, [&] { std::this_thread::sleep_for(time); }), "still",
              period, 0);
    const long moves = poster.Moves();
    long lines = 0;
    const auto moving = Measure(threads, sleeper, [&] { lines = MoveAllFor(writers, time); });
    const double seconds = static_cast<double>(time.count());
    const double movesPerS = static_cast<double>(poster.Moves() - moves) / seconds;
    PrintRows(moving, "moving", period, movesPerS);
    const double cpuUs = moving.at("velvix-joystick").cpuMsPerS * 1000 * seconds;
    std::printf("%-26s %4u ms  the joystick thread per line written: %.2f us, per move: %.2f us\n",
                "", period, lines > 0 ? cpuUs / static_cast<double>(lines) : 0,
                movesPerS > 0 ? cpuUs / (movesPerS * seconds) : 0);
    for (std::uint16_t joyId = 0; joyId < count; ++joyId) {
      driver.joyReleaseCapture(joyId);
    }
  }
  for (const int writer : writers) {
    close(writer);
  }
}

// Keeps the time of each move posted, for the onset.
class TimedPoster final {
 public:
  MessagePoster Poster() {
    return {.post = [](HWND, std::uint16_t, std::uint16_t, std::uint32_t) { return true; },
            .postReplacing = [this](HWND, std::uint16_t, std::uint16_t,
                                    std::uint32_t lParam) { return Moved(lParam); },
            .notify = nullptr};
  }
  bool Moved(std::uint32_t lParam) {
    {
      std::lock_guard lock(mutex_);
      lParam_ = lParam;
      at_ = Clock::now();
    }
    posted_.notify_all();
    return true;
  }
  // When the move to lParam was posted; nullopt if it was not within a second.
  std::optional<Clock::time_point> WaitFor(std::uint32_t lParam) {
    std::unique_lock lock(mutex_);
    if (!posted_.wait_for(lock, 1s, [&] { return lParam_ == lParam; })) {
      return std::nullopt;
    }
    return at_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::uint32_t lParam_ = 0;
  Clock::time_point at_;
};

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

struct OnsetFigures {
  double median = 0;
  double p99 = 0;
  double max = 0;
  int missed = 0;
};

// Moves the stick after still spells drawn from [shortest, shortest + 70 ms), to the microsecond
// so that the moves fall anywhere between two samples.
OnsetFigures MeasureOnset(SdlTestPad& pad, TimedPoster& poster, int moves,
                          std::chrono::milliseconds shortest, std::mt19937& random) {
  std::uniform_int_distribution<int> spellUs(0, 70000);
  std::vector<double> ms;
  OnsetFigures figures;
  for (int i = 0; i < moves; ++i) {
    std::this_thread::sleep_for(shortest + std::chrono::microseconds(spellUs(random)));
    const auto x = static_cast<Sint16>(i % 2 == 0 ? 8192 : -8192);
    const Clock::time_point set = Clock::now();
    pad.Move(x, 0, 0);
    if (const auto at = poster.WaitFor(static_cast<std::uint16_t>(x + 32768) | 32768u << 16)) {
      ms.push_back(std::chrono::duration<double, std::milli>(*at - set).count());
    } else {
      ++figures.missed;
    }
  }
  figures.median = Percentile(ms, 0.5);
  figures.p99 = Percentile(ms, 0.99);
  figures.max = Percentile(ms, 1.0);
  return figures;
}

void BenchOnset(int moves) {
  SdlTestPad pad;
  if (!pad.Plug("Bench pad", 0, 0, 0)) {
    return;
  }
  TimedPoster poster;
  mm::JoystickDriver driver(poster.Poster());
  std::mt19937 random(1);
  std::printf(
      "\nSet -> post of a move (ms), %d moves each: after the stick was still for at least a\n"
      "period (and 20 ms), and after it was still for 20 to 90 ms, where at 50 ms some moves\n"
      "come within a period of the last and wait for it\n%7s  %-26s  %-26s\n",
      moves, "period", "still >= period: median/p99/max", "still 20-90 ms: median/p99/max");
  for (const std::uint16_t period : {1, 10, 50}) {
    driver.joySetCapture(kWindow, JOYSTICKID1, period, true);
    const auto shortest = std::max(std::chrono::milliseconds(period), 20ms);
    const OnsetFigures onset = MeasureOnset(pad, poster, moves, shortest, random);
    const OnsetFigures apart = MeasureOnset(pad, poster, moves, 20ms, random);
    driver.joyReleaseCapture(JOYSTICKID1);
    std::printf("%4u ms  %6.3f / %6.3f / %6.3f%s  %6.3f / %6.3f / %6.3f%s\n", period, onset.median,
                onset.p99, onset.max, onset.missed > 0 ? " (missed)" : "", apart.median, apart.p99,
                apart.max, apart.missed > 0 ? " (missed)" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  long seconds = 3;
  long moves = 200;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::max(1L, std::strtol(argv[i + 1], nullptr, 10));
    } else if (std::strcmp(argv[i], "--moves") == 0) {
      moves = std::max(1L, std::strtol(argv[i + 1], nullptr, 10));
    }
  }
  ScratchFolder config;  // no joystick.ini of the user's is read
  ScopedEnvVar configHome("XDG_CONFIG_HOME", config.Path().string());
  ScopedEnvVar noVirtual("VELVIX_VIRTUAL_JOYSTICK", std::nullopt);
  const Sleeper sleeper;
  std::printf(
      "CPU time of the joystick driver's threads (from /proc/self/task/*/schedstat), per second\n"
      "and per time the thread ran; \"sleeper us\" is, in the same time, a thread that does "
      "nothing\n"
      "but sleep to the next millisecond: the floor under any wake-up on this machine.\n");
  BenchTestPad(std::chrono::seconds(seconds), sleeper);
  BenchVirtualJoystick(std::chrono::seconds(seconds), sleeper);
  BenchVirtualJoysticks(1, std::chrono::seconds(seconds), sleeper);
  BenchVirtualJoysticks(4, std::chrono::seconds(seconds), sleeper);
  BenchOnset(static_cast<int>(moves));
  return 0;
}
