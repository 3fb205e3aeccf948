/*
 * Turns an axis's shape into the points of a plot and finds the one point where the stick stands.
 * Lines and dot both come from ShapeValues, so they are worked out by the same rule. ZonesOf gives
 * the rims for the shaded spans as well as the extra sample positions around them.
 */
#include "ui/shape_picture.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kSampleStep = 128;  // a 7-bit step is 512 positions wide

// Every kSampleStep-th position, and on both sides of each place where the line may jump: the
// edges, the rims of the dead zone and the centre.
std::vector<std::int32_t> SamplePositions(const AxisShape& shape) {
  std::vector<std::int32_t> positions;
  for (std::int32_t p = 0; p <= kAxisLastPosition; p += kSampleStep) {
    positions.push_back(p);
  }
  const AxisZones zones = ZonesOf(shape);
  for (const std::int32_t rim : {zones.Edge, kAxisLastPosition - zones.Edge,
                                 kAxisCentre - zones.Dead, kAxisCentre + zones.Dead}) {
    // A jump lies between neighbouring positions, so a rim at 1000 is sampled at 999, 1000 and
    // 1001; with the coarse steps alone it would be drawn as a slope.
    for (const std::int32_t p : {rim - 1, rim, rim + 1}) {
      // With an edge of 0 the neighbours are -1 and one past the last position, which the cast to
      // 16 bits in ShapePicture would wrap round.
      positions.push_back(std::clamp(p, 0, kAxisLastPosition));
    }
  }
  positions.push_back(kAxisLastPosition);
  // Sorted first, as std::unique drops only equal neighbours.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

void Shade(std::vector<win::PlotSpan>& spans, double from, double to) {
  // A zone of 0 adds no span.
  if (to > from) {
    spans.push_back({from, to});
  }
}

}  // namespace

win::PlotData ShapePicture(const MoveMsg& mapping, const AxisShape& shape) {
  win::PlotData picture;
  picture.XMax = kAxisLastPosition;
  picture.YMax = HighestAxisValue(mapping, shape);
  const AxisZones zones = ZonesOf(shape);
  Shade(picture.Shaded, 0, zones.Edge);
  Shade(picture.Shaded, kAxisCentre - zones.Dead, kAxisCentre + zones.Dead);
  Shade(picture.Shaded, kAxisLastPosition - zones.Edge, kAxisLastPosition);

  const std::size_t slots = shape.Mode == AxisMode::Split ? kAxisSlotCount : 1;
  picture.Lines.resize(slots);
  for (const std::int32_t p : SamplePositions(shape)) {
    const AxisValues values = ShapeValues(static_cast<std::uint16_t>(p), mapping, shape);
    for (std::size_t slot = 0; slot < slots; ++slot) {
      picture.Lines[slot].push_back({static_cast<double>(p), static_cast<double>(values[slot])});
    }
  }
  return picture;
}

win::PlotPoint ShapeMarker(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape) {
  const AxisValues values = ShapeValues(position, mapping, shape);
  return {static_cast<double>(position),
          static_cast<double>(values[SlotInPlay(position, mapping, shape)])};
}
