/*
 * Drives the control's QSlider with its signals blocked, so the program's own changes emit none;
 * without a slider the setters do nothing and GetPos returns 0.
 */
#include "platform/win/track_bar.h"

#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

namespace win {
namespace {

QSlider* SliderOf(QWidget* widget) {
  return qobject_cast<QSlider*>(widget);
}

}  // namespace

void TrackBar::SetRange(int lowest, int highest) {
  if (QSlider* slider = SliderOf(Widget())) {
    const QSignalBlocker quiet(slider);
    slider->setRange(lowest, highest);
    // At least 1, because a range shorter than 10 divides to 0; 0 to 255 gives 25.
    slider->setPageStep(std::max(1, (highest - lowest) / 10));
  }
}

void TrackBar::SetPos(int position) {
  if (QSlider* slider = SliderOf(Widget())) {
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
  }
}

int TrackBar::GetPos() const {
  const QSlider* slider = SliderOf(Widget());
  return slider != nullptr ? slider->value() : 0;
}

}  // namespace win
