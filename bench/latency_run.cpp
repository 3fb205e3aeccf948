/*
 * Times stick moves through the rig one at a time, then takes CPU figures over fixed windows. For
 * one period, Measure captures, lets the chain settle, runs the single moves, and then measures
 * CPU with the stick still and with the mover running. The moves share the rig's record of sent
 * messages and the peer's record of events. Both must hold nothing old when a step is made,
 * because a move is recognised by its count of messages.
 */
#include "bench/latency_run.h"

#include <cstdio>
#include <thread>

#include "bench/chain_rig.h"
#include "bench/process_usage.h"
#include "bench/ramp_mover.h"
#include "bench/wire_bytes.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Far beyond any latency measured: a move whose messages take longer is counted as missed.
constexpr auto kMessageWait = 2s;
constexpr auto kSettleWait = 10s;            // for the chain to catch up after running at full rate
constexpr auto kCpuWindow = 2s;              // for each CPU figure
constexpr std::size_t kMessagesPerMove = 2;  // X, then Y: every step of the ramp moves both

// CPU time is summed over the threads, so 30 ms used in a 2 s window gives 15, and several busy
// threads can pass 1000.
double MsPerSecond(std::chrono::nanoseconds cpu, Clock::duration wall) {
  return std::chrono::duration<double, std::milli>(cpu).count() /
         std::chrono::duration<double>(wall).count();
}

}  // namespace

// Has to come before the first Measure, which leaves its capture in place.
double LatencyRun::CpuNotCaptured() {
  rig_.Forget();
  return CpuWhileStill();
}

PeriodFigures LatencyRun::Measure(std::uint16_t period, std::size_t moves) {
  PeriodFigures figures;
  figures.period = period;
  if (!rig_.Capture(period)) {
    std::fprintf(stderr, "velvix bench: joystick 1 could not be captured at %u ms\n", period);
    // With moves left at 0, main ends with exit status 1.
    figures.missed = moves;
    return figures;
  }
  Settle();
  Samples samples;
  for (std::size_t i = 0; i < moves; ++i) {
    if (!MeasureMove(samples)) {
      ++figures.missed;
      Settle();
    }
    // A move ends soon after a poll, so without the pause the next step would nearly always wait
    // almost a full period.
    PauseWithinPeriod(period);
  }
  // Counted before the vectors are moved from below.
  figures.moves = samples.setToSend.size();
  figures.setToSend = Summarize(std::move(samples.setToSend));
  figures.pollToSend = Summarize(std::move(samples.pollToSend));
  figures.setToPeer = Summarize(std::move(samples.setToPeer));
  figures.idleCpuMsPerS = CpuWhileStill();
  figures.movingCpuMsPerS = CpuWhileMoving(figures.movesPerS);
  return figures;
}

// On false nothing is added to the samples, but messages may remain in the records, so the caller
// settles before the next move.
bool LatencyRun::MeasureMove(Samples& samples) {
  const StickRamp::Step step = rig_.Ramp().Next();
  if (!rig_.Midi().Sent().WaitForSize(kMessagesPerMove, kMessageWait) ||
      !rig_.Peer().WaitForEvents(kMessagesPerMove, kMessageWait)) {
    return false;
  }
  // Read once both messages have gone: then the chain is still until the next step.
  const PostedMove post = rig_.Poster().Last();
  const std::vector<SentMessage> sent = rig_.Midi().Sent().Take();
  const std::vector<JackMidiReceiver::Event> received = rig_.Peer().Events();
  rig_.Peer().Clear();
  // The last post must carry this step's position, or its time would belong to another move.
  if (post.position != step.position.LParam() || sent.size() != kMessagesPerMove ||
      received.size() != kMessagesPerMove || received[0].bytes != WireBytes(sent[0].message)) {
    return false;
  }
  samples.setToSend.push_back(sent[0].at - step.at);
  samples.pollToSend.push_back(sent[0].at - post.at);
  samples.setToPeer.push_back(received[0].arrival - step.at);
  return true;
}

void LatencyRun::PauseWithinPeriod(std::uint16_t period) {
  // In microseconds: a period of 10 ms gives 0 to 9999.
  std::uniform_int_distribution<int> pause(0, period * 1000 - 1);
  std::this_thread::sleep_for(std::chrono::microseconds(pause(random_)));
}

double LatencyRun::CpuWhileStill() {
  const auto cpu = ProcessCpuTime();
  const auto start = Clock::now();
  std::this_thread::sleep_for(kCpuWindow);
  return MsPerSecond(ProcessCpuTime() - cpu, Clock::now() - start);
}

// The mover's own thread is the benchmark's, not the program's: its time is taken out.
double LatencyRun::CpuWhileMoving(double& movesPerS) {
  const auto cpu = ProcessCpuTime();
  const auto moverCpu = mover_.CpuTime();
  const std::uint64_t moves = rig_.Poster().Last().number;
  const auto start = Clock::now();
  mover_.Resume();
  std::this_thread::sleep_for(kCpuWindow);
  mover_.Pause();
  // Taken before Settle, whose wait would otherwise stretch the window and lower both rates.
  const auto wall = Clock::now() - start;
  const auto used = (ProcessCpuTime() - cpu) - (mover_.CpuTime() - moverCpu);
  movesPerS = (rig_.Poster().Last().number - moves) / std::chrono::duration<double>(wall).count();
  Settle();
  return MsPerSecond(used, wall);
}

// A timeout is only reported: the records are dropped and the run goes on.
void LatencyRun::Settle() {
  if (!rig_.Settle(kSettleWait)) {
    std::fprintf(stderr, "velvix bench: the chain did not settle within %lld s\n",
                 static_cast<long long>(kSettleWait.count()));
  }
  rig_.Forget();
}
