#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/latency_summary.h"
#include "core/axis_shape.h"
#include "core/mapping.h"

class JackMidiReceiver;
class StickFifo;

// One thread's part of what a process does: its CPU and how often it woke, per second (idle)
// or per move.
struct ThreadIdle {
  double cpuMsPerS = 0;
  double wakeUpsPerS = 0;
};

// What one program does with the stick, as ProgramMeasure measures it.
struct ProgramFigures {
  std::size_t moves = 0;      // onset moves measured
  std::size_t missed = 0;     // onset moves whose messages did not come as expected within 2 s
  std::size_t late = 0;       // onset moves after one slower than their gap: a gap after it instead
  LatencySummary onset;       // stick line written -> the move's first message at the peer
  LatencySummary stillOnset;  // of the onset moves written a period or more after the last one
  LatencySummary continuous;  // each line written -> the first message at least that new
  double idleCpuMsPerS = 0;   // stick still
  std::map<std::string, ThreadIdle> idleThreads;  // the same, by thread name
  double cpuPerMoveMs = 0;                        // onset moves, the idle CPU taken out
  std::map<std::string, ThreadIdle> moveThreads;  // the same (ms) and its wake-ups, by thread
  double movingCpuMsPerS = 0;                     // continuous movement
  double deliveredPerS = 0;  // moves that reached the peer during continuous movement
};

// Measures a program in a process of its own that reads the stick from a StickFifo and sends
// MIDI to a JACK peer of the benchmark's, with the mappings and shapes given (the program's
// settings). The stick moves along the benchmarks' ramp (RampPosition), so that each step changes
// both axes' messages, X first; a move is X's message (or 14-bit pair), then Y's. The shapes must
// keep that so: a dead zone or a flat stretch that the ramp crosses would make moves go missing.
//
// - Idle: the whole process's CPU time with the stick still, per second, and each thread's, with
//   how often it woke (its voluntary context switches).
// - Onset: isolated moves after a still stick. Each move is written 20 to 90 ms (at random) after
//   the one before; when the one before has not reached the peer by then, 20 to 90 ms after it
//   has. The latency is from the write of the line to the JACK cycle that gives the peer the
//   move's first message (X). The CPU per move is the process's CPU time from each write to 5 ms
//   after the move's last message, less the CPU of a still stick over that time (its rate taken
//   from the rest of each gap), and the same of each thread. The moves written at least `period`
//   after the move before had
//   reached the peer are summarized again on their own: a program that sends at most one move a
//   period must make the others wait.
// - Continuous: a line every 2 ms; for each line, the time until the peer gets a message that
//   carries that position or a newer one.
//
// Only the messages on X's and Y's channels count in the onset: other joysticks of the program
// may send on channels of their own meanwhile.
class ProgramMeasure {
 public:
  struct Axis {
    MoveMsg mapping{};
    AxisShape shape{};
  };
  ProgramMeasure(pid_t pid, StickFifo& stick, JackMidiReceiver& peer, const Axis& x, const Axis& y);

  // Moves the stick a step and waits until the program has sent that position: true once the
  // program follows the stick.
  bool Settle();
  void Idle(std::chrono::milliseconds length, ProgramFigures& figures);
  void Onset(std::size_t moves, std::chrono::milliseconds period, ProgramFigures& figures);
  void Continuous(std::chrono::milliseconds length, ProgramFigures& figures);

 private:
  using Bytes = std::vector<std::uint8_t>;
  using Clock = std::chrono::steady_clock;

  // What a step sends: X's messages, then Y's, in sending order.
  std::vector<Bytes> MoveBytes(std::uint64_t step) const;
  AxisSend YSend(std::uint64_t step) const;
  // The messages received since the last clear on the channels of X and Y.
  std::size_t OwnEvents() const;
  double CpuMs() const;
  // Each thread's CPU so far (ms) and wake-ups, by name.
  std::map<std::string, ThreadIdle> ThreadTotals() const;

  pid_t pid_;
  StickFifo& stick_;
  JackMidiReceiver& peer_;
  Axis x_;
  Axis y_;
  std::uint64_t step_ = 0;
  std::mt19937 random_{20240601};  // the same gaps in every run
};
