// How long the converter takes to encode one axis position and one button value; the figure
// bounds what the GUI thread spends per joystick event before the send.
#include <benchmark/benchmark.h>

#include "core/midi_encoding.h"

namespace {

void BM_MakeMoveMsg(benchmark::State& state) {
  const MoveMsg mapping{kEventPitchBend, 0, 0, 1};
  std::uint16_t position = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakeMoveMsg(position, mapping));
    position += 97;
  }
}
BENCHMARK(BM_MakeMoveMsg);

void BM_ShowValue(benchmark::State& state) {
  std::uint32_t message = 0x004000E0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ShowValue(message));
    message ^= 0x00010000;
  }
}
BENCHMARK(BM_ShowValue);

}  // namespace
