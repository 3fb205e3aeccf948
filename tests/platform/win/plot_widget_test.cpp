// The plot control's widget: the shaded spans, the lines and the marker where the data put them,
// with y upwards, and a picture that follows the data it is given.
#include "platform/win/plot_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <algorithm>
#include <cstdlib>

namespace {

using win::PlotData;
using win::PlotPoint;
using win::PlotWidget;

// 0 to 100 across, 0 to 10 up: the first tenth shaded, a line from the bottom left corner to the
// top right one, and the marker on it halfway.
PlotData Diagonal() {
  PlotData data;
  data.XMin = 0;
  data.XMax = 100;
  data.YMin = 0;
  data.YMax = 10;
  data.Shaded = {{0, 10}};
  data.Lines = {{{0, 0}, {100, 10}}};
  data.Marker = PlotPoint{50, 5};
  return data;
}

// Whether a pixel shows a colour: fills within rounding, lines (antialiased, 2 px wide) within
// what a pixel the line only half covers shows.
testing::AssertionResult Shows(const QColor& pixel, const QColor& colour, int within = 2) {
  const int off =
      std::max({std::abs(pixel.red() - colour.red()), std::abs(pixel.green() - colour.green()),
                std::abs(pixel.blue() - colour.blue())});
  if (off <= within) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << pixel.name().toStdString() << " for " << colour.name().toStdString();
}

constexpr int kLine = 0x40;

class Picture : public testing::Test {
 protected:
  Picture() : plot(nullptr) {
    plot.resize(206, 106);
    plot.SetData(Diagonal());
  }

  QImage Shot() { return plot.grab().toImage(); }
  QColor At(const QImage& shot, const PlotPoint& point, double dx = 0, double dy = 0) {
    const QPointF at = plot.ToWidget(point) + QPointF(dx, dy);
    return shot.pixelColor(at.toPoint());
  }
  QColor Role(QPalette::ColorRole role) const { return plot.palette().color(role); }

  PlotWidget plot;
};

TEST_F(Picture, MapsThePlotsCornersToTheInsideOfTheFrame) {
  EXPECT_EQ(plot.ToWidget({0, 0}), QPointF(3, 103));
  EXPECT_EQ(plot.ToWidget({100, 10}), QPointF(203, 3));
  EXPECT_EQ(plot.ToWidget({50, 5}), QPointF(103, 53));
}

TEST_F(Picture, DrawsTheShadedSpansTheLinesAndTheMarker) {
  const QImage shot = Shot();
  // Above the line: shaded in the first tenth, plain after it.
  EXPECT_TRUE(Shows(At(shot, {5, 9}), Role(QPalette::Midlight)));
  EXPECT_TRUE(Shows(At(shot, {30, 9}), Role(QPalette::Base)));
  // On the line, away from the marker, and the marker itself.
  EXPECT_TRUE(Shows(At(shot, {25, 2.5}), Role(QPalette::Text), kLine));
  EXPECT_TRUE(Shows(At(shot, {50, 5}), Role(QPalette::Highlight)));
  EXPECT_TRUE(Shows(At(shot, {75, 7.5}), Role(QPalette::Text), kLine));
  // Below the line, the other way up from the shaded corner.
  EXPECT_TRUE(Shows(At(shot, {75, 1}), Role(QPalette::Base)));
}

TEST_F(Picture, FollowsTheDataItIsGiven) {
  PlotData data = Diagonal();
  data.Marker = PlotPoint{25, 2.5};
  data.Shaded = {{90, 100}};
  data.Lines.push_back({{0, 10}, {100, 0}});
  plot.SetData(data);
  EXPECT_EQ(plot.Data(), data);

  const QImage shot = Shot();
  EXPECT_TRUE(Shows(At(shot, {25, 2.5}), Role(QPalette::Highlight)));
  EXPECT_TRUE(Shows(At(shot, {50, 5}), Role(QPalette::Text), kLine))
      << "where both lines cross, no marker";
  EXPECT_TRUE(Shows(At(shot, {5, 9}), Role(QPalette::Base)));
  EXPECT_TRUE(Shows(At(shot, {95, 5}), Role(QPalette::Midlight)));
  EXPECT_TRUE(Shows(At(shot, {20, 8}), Role(QPalette::Text), kLine)) << "the second line";

  data.Marker.reset();
  plot.SetData(data);
  EXPECT_TRUE(Shows(At(Shot(), {25, 2.5}), Role(QPalette::Text), kLine));
}

TEST_F(Picture, AnEmptyRangeDrawsAtTheLowerLeftEdge) {
  PlotData data;
  data.XMin = data.XMax = 5;
  data.YMin = data.YMax = 5;
  data.Marker = PlotPoint{5, 5};
  plot.SetData(data);
  EXPECT_EQ(plot.ToWidget({5, 5}), QPointF(3, 103));
  EXPECT_TRUE(Shows(At(Shot(), {5, 5}, 1, -1), Role(QPalette::Highlight)));
}

}  // namespace
