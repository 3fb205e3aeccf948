#pragma once

#include <cstdint>

#include "core/axis_shape.h"
#include "core/mapping.h"
#include "platform/win/plot.h"

// The picture of an axis's shape: the value sent (up, from 0 to the kind's highest) against the
// stick's position (across, 0 to 65535, as the driver reports it, so a reversed axis falls), one
// line a slot (a split draws both halves), with the dead zone and the edges shaded.
win::PlotData ShapePicture(const MoveMsg& mapping, const AxisShape& shape);

// The dot at a stick position: on the line of the slot in play, at the value it sends.
win::PlotPoint ShapeMarker(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape);
