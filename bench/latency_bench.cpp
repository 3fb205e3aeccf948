// How long a stick move takes through the program to a synth, and what the program costs in CPU
// while it captures, at the polling periods 1, 10 and 50 ms. The whole chain is real (see
// ChainRig): an SDL virtual joystick set by the benchmark, the joystick driver polling on its
// thread and posting to the window system's queue, the main window's converter on the window's
// thread sending through RtMidi to a peer on a JACK server of the benchmark's own.
//
//   velvix_bench_latency              2000 moves at 1 and 10 ms, 1000 at 50 ms (about 95 s)
//   velvix_bench_latency --moves N    N moves at every period
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/chain_rig.h"
#include "bench/latency_run.h"
#include "bench/ramp_mover.h"

namespace {

struct PeriodPlan {
  std::uint16_t period;
  std::size_t moves;
};

// At 50 ms a move takes a period on average (half waiting for the poll, half the pause after
// it): 1000 moves keep the whole run under two minutes and still rank p99 among ten samples.
std::vector<PeriodPlan> Plan(int argc, char** argv) {
  std::vector<PeriodPlan> plan = {{1, 2000}, {10, 2000}, {50, 1000}};
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--moves") == 0) {
      const long moves = std::strtol(argv[i + 1], nullptr, 10);
      for (PeriodPlan& row : plan) {
        row.moves = moves > 0 ? static_cast<std::size_t>(moves) : row.moves;
      }
    }
  }
  return plan;
}

std::string Cell(const LatencySummary& summary) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f / %6.2f", summary.medianMs, summary.p99Ms);
  return text;
}

void PrintTable(const std::string& jackCycle, double notCaptured,
                const std::vector<PeriodFigures>& rows) {
  std::printf(
      "Velvix latency: SDL virtual joystick -> joystick driver -> window system queue "
      "(offscreen Qt) -> VelvixDlg's converter -> RtMidi -> JACK peer\n"
      "%s\n"
      "Latency in ms, median / p99, of the first message (X) of each move. CPU in ms per second\n"
      "of the whole process, the mover's own thread taken out; with the output open and nothing\n"
      "captured: %.2f ms/s.\n\n",
      jackCycle.c_str(), notCaptured);
  std::printf("%-7s %6s %7s  %-15s  %-15s  %-15s  %9s  %10s  %7s\n", "period", "moves", "missed",
              "set -> send", "poll -> send", "set -> peer", "CPU idle", "CPU moving", "moves/s");
  for (const PeriodFigures& row : rows) {
    std::printf("%4u ms %6zu %7zu  %s  %s  %s  %9.2f  %10.2f  %7.0f\n", row.period, row.moves,
                row.missed, Cell(row.setToSend).c_str(), Cell(row.pollToSend).c_str(),
                Cell(row.setToPeer).c_str(), row.idleCpuMsPerS, row.movingCpuMsPerS, row.movesPerS);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<PeriodPlan> plan = Plan(argc, argv);
  ChainRig rig(argc, argv);
  if (!rig.Ready()) {
    std::fprintf(stderr, "velvix_bench_latency: %s\n", rig.Problem().c_str());
    return 1;
  }
  return rig.Run([&] {
    RampMover mover(rig.Ramp(), rig.Poster());
    LatencyRun run(rig, mover);
    const double notCaptured = run.CpuNotCaptured();
    std::vector<PeriodFigures> rows;
    for (const PeriodPlan& row : plan) {
      rows.push_back(run.Measure(row.period, row.moves));
    }
    PrintTable(rig.JackCycle(), notCaptured, rows);
    std::fflush(stdout);
    for (const PeriodFigures& row : rows) {
      if (row.moves == 0) {
        return 1;
      }
    }
    return 0;
  });
}
