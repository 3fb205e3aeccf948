#include "bench/program_measure.h"

#include <algorithm>
#include <map>
#include <optional>
#include <thread>

#include "bench/process_usage.h"
#include "bench/stick_fifo.h"
#include "bench/stick_ramp.h"
#include "bench/wire_bytes.h"
#include "tests/support/jack_midi_receiver.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// Far beyond any latency measured: a move whose messages take longer is counted as missed.
constexpr auto kMessageWait = 2s;
constexpr auto kSettleWait = 10s;
constexpr int kShortestGapUs = 20000;
constexpr int kLongestGapUs = 90000;
constexpr auto kLineEvery = 2ms;        // continuous movement: 500 lines a second
constexpr auto kAfterMovement = 300ms;  // for the last messages of a movement to arrive
constexpr auto kAfterMove = 5ms;        // for the program to finish with a move it has sent

// A received message as a number, to look it up by.
std::uint32_t Packed(const Bytes& bytes) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) {
    packed |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  }
  return packed;
}

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Waits until the peer has received these bytes, among all it received since it was last
// cleared; when the cycle that carried them ran, or nothing when the timeout passed first.
std::optional<Clock::time_point> WaitForBytes(const JackMidiReceiver& peer, const Bytes& bytes,
                                              std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::size_t seen = 0;
  for (;;) {
    const std::vector<JackMidiReceiver::Event> events = peer.Events();
    for (; seen < events.size(); ++seen) {
      if (events[seen].bytes == bytes) {
        return events[seen].arrival;
      }
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= 0ms) {
      return std::nullopt;
    }
    peer.WaitForEvents(seen + 1, left);
  }
}

}  // namespace

ProgramMeasure::ProgramMeasure(pid_t pid, StickFifo& stick, JackMidiReceiver& peer, const Axis& x,
                               const Axis& y)
    : pid_(pid), stick_(stick), peer_(peer), x_(x), y_(y) {}

// Messages of the other joysticks, on channels of their own, move along beside the ones measured.
std::size_t ProgramMeasure::OwnEvents() const {
  const auto own = [this](const JackMidiReceiver::Event& event) {
    const unsigned channel = event.bytes.empty() ? 16u : event.bytes[0] & 0x0Fu;
    return channel == (x_.mapping.Channel & 0x0Fu) || channel == (y_.mapping.Channel & 0x0Fu);
  };
  const std::vector<JackMidiReceiver::Event> events = peer_.Events();
  return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), own));
}

AxisSend ProgramMeasure::YSend(std::uint64_t step) const {
  return ShapeMove(RampPosition(step).y, y_.mapping, y_.shape).Slots[0];
}

std::vector<ProgramMeasure::Bytes> ProgramMeasure::MoveBytes(std::uint64_t step) const {
  const AxisSend x = ShapeMove(RampPosition(step).x, x_.mapping, x_.shape).Slots[0];
  std::vector<Bytes> bytes;
  for (const AxisSend& send : {x, YSend(step)}) {
    for (const std::uint32_t message : send.Messages) {
      if (message != 0) {
        bytes.push_back(WireBytes(message));
      }
    }
  }
  return bytes;
}

double ProgramMeasure::CpuMs() const {
  return std::chrono::duration<double, std::milli>(ProcessCpuTime(pid_)).count();
}

std::map<std::string, ThreadIdle> ProgramMeasure::ThreadTotals() const {
  std::map<std::string, ThreadIdle> threads;
  for (const auto& [name, usage] : ThreadUsages(pid_)) {
    threads[name] = {.cpuMsPerS = std::chrono::duration<double, std::milli>(usage.cpu).count(),
                     .wakeUpsPerS = static_cast<double>(usage.wakeUps)};
  }
  return threads;
}

bool ProgramMeasure::Settle() {
  peer_.Clear();
  stick_.Write(RampPosition(++step_));
  const bool followed = WaitForBytes(peer_, MoveBytes(step_).back(), kSettleWait).has_value();
  peer_.Clear();
  return followed;
}

void ProgramMeasure::Idle(std::chrono::milliseconds length, ProgramFigures& figures) {
  const std::map<std::string, ThreadUsage> threads = ThreadUsages(pid_);
  const double cpu = CpuMs();
  const auto start = Clock::now();
  std::this_thread::sleep_for(length);
  const double seconds = Seconds(Clock::now() - start);
  figures.idleCpuMsPerS = (CpuMs() - cpu) / seconds;
  for (const auto& [name, now] : ThreadUsages(pid_)) {
    const auto before = threads.find(name);
    if (before == threads.end()) {
      continue;  // started meanwhile: not an idle thread's figure
    }
    const std::chrono::duration<double, std::milli> cpuMs = now.cpu - before->second.cpu;
    figures.idleThreads[name] = {
        .cpuMsPerS = cpuMs.count() / seconds,
        .wakeUpsPerS = static_cast<double>(now.wakeUps - before->second.wakeUps) / seconds};
  }
}

// The CPU per move is counted from each write to a little after the move's last message has
// arrived, less what the process takes while the stick is still: that rate is taken from the rest
// of each gap, in the same run, so that a change of the machine's load meanwhile does not count.
void ProgramMeasure::Onset(std::size_t moves, std::chrono::milliseconds period,
                           ProgramFigures& figures) {
  std::uniform_int_distribution<int> gap(kShortestGapUs, kLongestGapUs);
  std::vector<std::chrono::nanoseconds> latencies;
  std::vector<std::chrono::nanoseconds> stillLatencies;
  Clock::time_point lastArrival{};  // of the last message of the move before
  bool moveBefore = false;          // whether there was one since the stick settled
  double movingCpu = 0;             // ms, from each write to kAfterMove after its last message
  double movingTime = 0;            // s, the same stretches
  double stillCpu = 0;              // ms, from there to the next write
  double stillTime = 0;             // s
  using Totals = std::map<std::string, ThreadIdle>;
  Totals movingThreads;  // ms and wake-ups, as movingCpu, by thread
  Totals stillThreads;   // as stillCpu
  // The difference of two readings of each thread's totals, added to sums.
  const auto addUp = [](Totals& sums, const Totals& from, const Totals& to) {
    for (const auto& [name, total] : to) {
      if (const auto before = from.find(name); before != from.end()) {
        sums[name].cpuMsPerS += total.cpuMsPerS - before->second.cpuMsPerS;
        sums[name].wakeUpsPerS += total.wakeUpsPerS - before->second.wakeUpsPerS;
      }
    }
  };
  peer_.Clear();
  auto planned = Clock::now() + std::chrono::microseconds(gap(random_));
  for (std::size_t i = 0; i < moves; ++i) {
    std::this_thread::sleep_until(planned);
    const Totals threadsAtWrite = ThreadTotals();
    const double cpuAtWrite = CpuMs();
    const auto written = stick_.Write(RampPosition(++step_));
    const std::vector<Bytes> expected = MoveBytes(step_);
    const auto x = WaitForBytes(peer_, expected.front(), kMessageWait);
    const auto y = x ? WaitForBytes(peer_, expected.back(), kMessageWait) : std::nullopt;
    const std::size_t received = OwnEvents();
    peer_.Clear();
    if (!y || received != expected.size()) {
      ++figures.missed;
      Settle();
      moveBefore = false;
      planned = Clock::now() + std::chrono::microseconds(gap(random_));
      continue;
    }
    latencies.push_back(*x - written);
    if (!moveBefore || written - lastArrival >= period) {
      stillLatencies.push_back(*x - written);
    }
    lastArrival = *y;
    moveBefore = true;
    planned = written + std::chrono::microseconds(gap(random_));
    if (Clock::now() + kAfterMove > planned) {
      // The move took longer than its gap: the next one waits a gap of its own after it, so
      // that it does not come just after a poll of a polling program every time.
      ++figures.late;
      planned = Clock::now() + kAfterMove + std::chrono::microseconds(gap(random_));
    }
    std::this_thread::sleep_until(*y + kAfterMove);
    const double cpuAfterMove = CpuMs();
    const Totals threadsAfterMove = ThreadTotals();
    const auto afterMove = Clock::now();
    movingCpu += cpuAfterMove - cpuAtWrite;
    addUp(movingThreads, threadsAtWrite, threadsAfterMove);
    movingTime += Seconds(afterMove - written);
    std::this_thread::sleep_until(planned);
    stillCpu += CpuMs() - cpuAfterMove;
    addUp(stillThreads, threadsAfterMove, ThreadTotals());
    stillTime += Seconds(Clock::now() - afterMove);
  }
  figures.moves = latencies.size();
  if (!latencies.empty() && stillTime > 0) {
    const auto perMove = [&](double moving, double still) {
      return (moving - still / stillTime * movingTime) / static_cast<double>(latencies.size());
    };
    figures.cpuPerMoveMs = perMove(movingCpu, stillCpu);
    for (const auto& [name, moving] : movingThreads) {
      const ThreadIdle& still = stillThreads[name];
      figures.moveThreads[name] = {.cpuMsPerS = perMove(moving.cpuMsPerS, still.cpuMsPerS),
                                   .wakeUpsPerS = perMove(moving.wakeUpsPerS, still.wakeUpsPerS)};
    }
  }
  figures.onset = Summarize(std::move(latencies));
  figures.stillOnset = Summarize(std::move(stillLatencies));
}

void ProgramMeasure::Continuous(std::chrono::milliseconds length, ProgramFigures& figures) {
  const auto lines = static_cast<std::size_t>(length / kLineEvery);
  std::vector<Clock::time_point> written;
  // By what Y sends for its position: its message, or its 14-bit pair (the fine message with the
  // coarse one before it), which no other line of the movement sends.
  using YKey = std::pair<std::uint32_t, std::uint32_t>;
  std::map<YKey, std::size_t> lineOf;
  peer_.Clear();
  const double cpu = CpuMs();
  const auto start = Clock::now();
  for (std::size_t line = 0; line < lines; ++line) {
    std::this_thread::sleep_until(start + line * kLineEvery);
    const AxisSend y = YSend(++step_);
    lineOf[y.Messages[1] != 0 ? YKey{y.Messages[0], y.Messages[1]} : YKey{y.Messages[0], 0}] = line;
    written.push_back(stick_.Write(RampPosition(step_)));
  }
  const bool pairs = YSend(step_).Messages[1] != 0;
  const double seconds = Seconds(Clock::now() - start);
  figures.movingCpuMsPerS = (CpuMs() - cpu) / seconds;
  std::this_thread::sleep_for(kAfterMovement);

  // The newest line each message carried, in the order the messages arrived.
  std::vector<std::pair<std::size_t, Clock::time_point>> arrivals;
  std::uint32_t before = 0;  // the message received before this one
  for (const JackMidiReceiver::Event& event : peer_.Events()) {
    const std::uint32_t message = Packed(event.bytes);
    const YKey key = pairs ? YKey{before, message} : YKey{message, 0};
    if (const auto found = lineOf.find(key); found != lineOf.end()) {
      arrivals.emplace_back(found->second, event.arrival);
    }
    before = message;
  }
  peer_.Clear();
  figures.deliveredPerS = arrivals.size() / seconds;
  std::vector<std::chrono::nanoseconds> latencies;
  auto arrival = arrivals.begin();
  for (std::size_t line = 0; line < lines; ++line) {
    arrival = std::find_if(arrival, arrivals.end(), [&](const auto& a) { return a.first >= line; });
    if (arrival == arrivals.end()) {
      break;
    }
    latencies.push_back(arrival->second - written[line]);
  }
  figures.continuous = Summarize(std::move(latencies));
  Settle();
}
