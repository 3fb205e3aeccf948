#pragma once

#include <optional>
#include <vector>

#include "platform/win/control.h"

namespace win {

// What a plot control draws, in the plot's own coordinates: x grows to the right, y upwards.
struct PlotPoint {
  double X = 0;
  double Y = 0;
  bool operator==(const PlotPoint&) const = default;
};

struct PlotSpan {  // the x-values from From to To
  double From = 0;
  double To = 0;
  bool operator==(const PlotSpan&) const = default;
};

struct PlotData {
  // The corners of the plot: what the control's inner left, right, bottom and top edges show.
  double XMin = 0;
  double XMax = 1;
  double YMin = 0;
  double YMax = 1;
  std::vector<PlotSpan> Shaded;               // shaded over the whole height, under the lines
  std::vector<std::vector<PlotPoint>> Lines;  // each a polyline, drawn in order
  std::optional<PlotPoint> Marker;            // a dot over everything
  bool operator==(const PlotData&) const = default;
};

// A plot control object: shows the data it is given, until it is given other data.
class Plot : public Control {
 public:
  using Control::Control;

  void SetPlot(const PlotData& data);
};

}  // namespace win
