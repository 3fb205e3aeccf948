#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/latency_summary.h"

class ChainRig;
class RampMover;

// What one polling period gives, move by move and at full rate.
struct PeriodFigures {
  std::uint16_t period = 0;    // ms
  std::size_t moves = 0;       // moves measured
  std::size_t missed = 0;      // moves whose messages did not come as expected
  LatencySummary setToSend;    // the joystick set, to the first message's send returning
  LatencySummary pollToSend;   // the poll that posted the move, to the same
  LatencySummary setToPeer;    // the joystick set, to the JACK cycle that gave the peer the message
  double idleCpuMsPerS = 0;    // captured, the stick still
  double movingCpuMsPerS = 0;  // captured, the stick moved before every poll
  double movesPerS = 0;        // moves posted at full rate
};

// Measures the chain of a ChainRig, on its work thread.
//
// The latency of a move is measured one move at a time: the stick is set, the move's two
// messages (X, then Y) are waited for at the send and at the peer, and the stick is set again
// after a random pause of up to a period, so that the moves fall evenly between the polls. The
// figures are those of the first message of each move.
class LatencyRun {
 public:
  LatencyRun(ChainRig& rig, RampMover& mover) : rig_(rig), mover_(mover) {}

  // CPU time per second of wall time with the output open and nothing captured.
  double CpuNotCaptured();
  // Captures at the period and measures it; the capture stays.
  PeriodFigures Measure(std::uint16_t period, std::size_t moves);

 private:
  struct Samples {
    std::vector<std::chrono::nanoseconds> setToSend;
    std::vector<std::chrono::nanoseconds> pollToSend;
    std::vector<std::chrono::nanoseconds> setToPeer;
  };

  bool MeasureMove(Samples& samples);
  void PauseWithinPeriod(std::uint16_t period);
  double CpuWhileStill();
  double CpuWhileMoving(double& movesPerS);
  void Settle();

  ChainRig& rig_;
  RampMover& mover_;
  std::mt19937 random_{20240601};  // the same pauses in every run
};
