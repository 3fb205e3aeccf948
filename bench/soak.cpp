// A long run of continuous movement through the program's real chain (see ChainRig) at 1 ms
// polling, checking that every short message the program sends reaches the JACK peer, none lost
// and none out of order, and that the process's memory stays flat. Not a test: it takes ten
// minutes, and its memory figures are for a person to read.
//
//   velvix_soak                 ten minutes
//   velvix_soak --seconds N     N seconds
//
// The stick moves a step for every poll (RampMover). Once a second the movement pauses, the chain
// settles, and what was sent in that second is compared, message by message, with what the peer
// received; the pause keeps the comparison exact without holding every message of the run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/chain_rig.h"
#include "bench/process_usage.h"
#include "bench/ramp_mover.h"
#include "bench/soak_tally.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint16_t kPeriod = 1;  // ms
constexpr auto kStretch = 1s;         // of movement between two checks
constexpr auto kSettleWait = 10s;     // for the chain to come to rest after a stretch
constexpr auto kMemorySampleEvery = 10s;
constexpr auto kProgressEvery = 60s;

std::chrono::seconds Duration(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) {
      const long seconds = std::strtol(argv[i + 1], nullptr, 10);
      return std::chrono::seconds(seconds > 0 ? seconds : 1);
    }
  }
  return 10min;
}

struct MemorySamples {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::uint64_t max = 0;
  std::size_t count = 0;

  void Add(std::uint64_t kib) {
    first = count++ == 0 ? kib : first;
    last = kib;
    max = std::max(max, kib);
  }
};

struct SoakFigures {
  SoakTally tally;
  MemorySamples memory;
  std::uint64_t moves = 0;
  std::size_t unsettled = 0;  // stretches after which the chain did not come to rest in time
  Clock::duration moving{};
  Clock::duration checking{};
  std::chrono::nanoseconds cpu{};  // while moving and checking
};

// One stretch of movement, then the check of everything it sent.
void RunStretch(ChainRig& rig, RampMover& mover, Clock::duration length, SoakFigures& figures) {
  const auto start = Clock::now();
  mover.Resume();
  std::this_thread::sleep_for(length);
  mover.Pause();
  const auto paused = Clock::now();
  figures.unsettled += rig.Settle(kSettleWait) ? 0 : 1;
  const std::vector<SentMessage> sent = rig.Midi().Sent().Take();
  const std::vector<JackMidiReceiver::Event> received = rig.Peer().Events();
  rig.Peer().Clear();
  figures.tally.Add(sent, received);
  figures.moving += paused - start;
  figures.checking += Clock::now() - paused;
}

void PrintProgress(std::chrono::seconds elapsed, const SoakFigures& figures) {
  std::printf("%5lld s  %10llu sent  %10llu received  resident set %llu KiB\n",
              static_cast<long long>(elapsed.count()),
              static_cast<unsigned long long>(figures.tally.Sent()),
              static_cast<unsigned long long>(figures.tally.Received()),
              static_cast<unsigned long long>(figures.memory.last));
  std::fflush(stdout);
}

void PrintAxis(const char* name, const RampCheck& axis) {
  std::printf("%-24s %llu messages, %llu wraps, %llu behind, %llu skips\n", name,
              static_cast<unsigned long long>(axis.Messages()),
              static_cast<unsigned long long>(axis.Wraps()),
              static_cast<unsigned long long>(axis.Behind()),
              static_cast<unsigned long long>(axis.Skips()));
}

void PrintSummary(const std::string& jackCycle, const SoakFigures& figures) {
  const SoakTally& tally = figures.tally;
  const double seconds = std::chrono::duration<double>(figures.moving).count();
  std::printf("\nVelvix soak: %.0f s of movement at %u ms polling through the real chain\n%s\n",
              seconds, kPeriod, jackCycle.c_str());
  std::printf("%-24s %llu (%.1f a second of movement)\n", "moves posted",
              static_cast<unsigned long long>(figures.moves), figures.moves / seconds);
  std::printf("%-24s %llu (at the multimedia system)\n", "messages sent",
              static_cast<unsigned long long>(tally.Sent()));
  std::printf("%-24s %llu (at the JACK peer)\n", "messages received",
              static_cast<unsigned long long>(tally.Received()));
  std::printf("%-24s %llu lost, %llu extra, %llu out of place, %llu of neither axis\n", "checked",
              static_cast<unsigned long long>(tally.Lost()),
              static_cast<unsigned long long>(tally.Extra()),
              static_cast<unsigned long long>(tally.Misplaced()),
              static_cast<unsigned long long>(tally.Other()));
  PrintAxis("X (Controller 1)", tally.X());
  PrintAxis("Y (Pitch Bend)", tally.Y());
  const MemorySamples& memory = figures.memory;
  std::printf("%-24s first %llu, last %llu, max %llu (%zu samples, every %lld s)\n",
              "resident set, KiB", static_cast<unsigned long long>(memory.first),
              static_cast<unsigned long long>(memory.last),
              static_cast<unsigned long long>(memory.max), memory.count,
              static_cast<long long>(kMemorySampleEvery.count()));
  std::printf("%-24s %.0f ms in all, %zu stretches unsettled\n", "pauses to check",
              std::chrono::duration<double, std::milli>(figures.checking).count(),
              figures.unsettled);
  std::printf("%-24s %.1f ms a second of movement (the mover's own thread taken out)\n",
              "process CPU time",
              std::chrono::duration<double, std::milli>(figures.cpu).count() / seconds);
  std::printf("%-24s %s\n", "result", tally.Passed() ? "PASS" : "FAIL");
}

int Soak(ChainRig& rig, std::chrono::seconds duration) {
  if (!rig.Capture(kPeriod) || !rig.Settle(kSettleWait)) {
    std::fprintf(stderr, "velvix_soak: joystick 1 could not be captured\n");
    return 1;
  }
  rig.Forget();
  RampMover mover(rig.Ramp(), rig.Poster());
  SoakFigures figures;
  const std::uint64_t firstMove = rig.Poster().Last().number;
  const auto cpu = ProcessCpuTime();
  const auto moverCpu = mover.CpuTime();
  const auto start = Clock::now();
  auto nextSample = start;
  auto nextProgress = start + kProgressEvery;
  for (auto now = start; now - start < duration; now = Clock::now()) {
    if (now >= nextSample) {
      figures.memory.Add(ResidentSetKiB());
      nextSample += kMemorySampleEvery;
    }
    if (now >= nextProgress) {
      PrintProgress(std::chrono::duration_cast<std::chrono::seconds>(now - start), figures);
      nextProgress += kProgressEvery;
    }
    RunStretch(rig, mover, std::min<Clock::duration>(kStretch, duration - (now - start)), figures);
  }
  figures.cpu = (ProcessCpuTime() - cpu) - (mover.CpuTime() - moverCpu);
  figures.memory.Add(ResidentSetKiB());
  figures.moves = rig.Poster().Last().number - firstMove;
  PrintSummary(rig.JackCycle(), figures);
  return figures.tally.Passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::chrono::seconds duration = Duration(argc, argv);
  ChainRig rig(argc, argv);
  if (!rig.Ready()) {
    std::fprintf(stderr, "velvix_soak: %s\n", rig.Problem().c_str());
    return 1;
  }
  return rig.Run([&] { return Soak(rig, duration); });
}
