// What shaping an axis position costs, in every mode, straight and curved, 7-bit and 14-bit: the
// converter shapes each moved axis once per move, between the joystick's message and the send.
#include <benchmark/benchmark.h>

#include "core/axis_shape.h"

namespace {

constexpr MoveMsg kController{kEventController, 0, 1, 0};
constexpr MoveMsg kPitchBend{kEventPitchBend, 0, 0, 1};

// The positions step by 97 so that they fall all over the travel, in the dead zone and the edges
// as often as a stick's do, and a curve meets new values every time.
void BM_ShapeMove(benchmark::State& state, MoveMsg mapping, AxisShape shape) {
  std::uint16_t position = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ShapeMove(position, mapping, shape));
    position += 97;
  }
}

BENCHMARK_CAPTURE(BM_ShapeMove, Defaults, kController, AxisShape{});
BENCHMARK_CAPTURE(BM_ShapeMove, WholeRangeDeadEdge, kController,
                  AxisShape{.Low = 20, .High = 100, .Dead = 2000, .Edge = 1000});
BENCHMARK_CAPTURE(BM_ShapeMove, WholeCurved, kController, AxisShape{.Dead = 2000, .Curve = 30});
BENCHMARK_CAPTURE(BM_ShapeMove, FromCentreCurved, kController,
                  AxisShape{.Dead = 2000, .Curve = -40, .Mode = AxisMode::FromCentre});
BENCHMARK_CAPTURE(BM_ShapeMove, SplitCurved, kController,
                  AxisShape{.Dead = 2000, .Curve = 60, .Mode = AxisMode::Split, .Data2 = 2});
BENCHMARK_CAPTURE(BM_ShapeMove, PitchBendCurved, kPitchBend, AxisShape{.Dead = 500, .Curve = 30});
BENCHMARK_CAPTURE(BM_ShapeMove, FineControllerCurved, kController,
                  AxisShape{.Dead = 2000, .Edge = 1000, .Curve = 30, .Fine = true});
BENCHMARK_CAPTURE(
    BM_ShapeMove, FineSplitCurved, kController,
    AxisShape{.Dead = 2000, .Curve = 100, .Mode = AxisMode::Split, .Data2 = 2, .Fine = true});

}  // namespace
