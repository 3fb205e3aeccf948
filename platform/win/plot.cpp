/*
 * Passes plot data to the control's PlotWidget; with no such widget it does nothing.
 */
#include "platform/win/plot.h"

#include "platform/win/plot_widget.h"

namespace win {

void Plot::SetPlot(const PlotData& data) {
  if (auto* plot = dynamic_cast<PlotWidget*>(Widget())) {
    plot->SetData(data);
  }
}

}  // namespace win
