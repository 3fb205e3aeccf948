#pragma once

#include <QPointF>
#include <QWidget>

#include "platform/win/plot.h"

namespace win {

// The widget behind a plot control: a sunken frame around the plot area, the shaded spans in the
// palette's midlight, the lines in its text colour and the marker as a dot in its highlight. It
// repaints only when the data change, so a marker that follows a stick many times a second
// costs one repaint a screen frame at most (Qt folds the requests).
class PlotWidget : public QWidget {
 public:
  explicit PlotWidget(QWidget* parent);

  void SetData(const PlotData& data);
  const PlotData& Data() const { return data_; }
  // Where a point of the plot lands in the widget.
  QPointF ToWidget(const PlotPoint& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF PlotArea() const;

  PlotData data_;
};

}  // namespace win
