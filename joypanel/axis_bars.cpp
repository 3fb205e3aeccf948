/*
 * Lays out four rows of name, bar and number for a joystick's further axes. SetAxes decides which
 * rows are visible and Show fills in the values; the two are independent, so hidden rows are
 * filled as well. Row i stands for moreAxes[i] of the sample.
 */
#include "joypanel/axis_bars.h"

#include <QGridLayout>

namespace {

constexpr const char* kNames[] = {"Z", "R", "U", "V"};

}  // namespace

AxisBars::AxisBars(const QString& suffix, QWidget* parent) : QWidget(parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    Axis& axis = axes_[static_cast<std::size_t>(i)];
    axis.name = new QLabel(QString(kNames[i]) + ":", this);
    axis.bar = new QProgressBar(this);
    axis.bar->setRange(0, 65535);
    axis.bar->setTextVisible(false);
    axis.bar->setAccessibleName(QString(kNames[i]) + " axis");
    axis.bar->setObjectName(QString(kNames[i]).toLower() + "Bar" + suffix);
    axis.value = new QLabel("-", this);
    axis.value->setObjectName(QString(kNames[i]).toLower() + "Value" + suffix);
    axis.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the widest number, so that the bars keep their length as the digits change.
    axis.value->setMinimumWidth(axis.value->fontMetrics().horizontalAdvance("65535"));
    // The room stays while an axis is hidden, so that the views of four joysticks line up
    // whatever devices they show.
    for (QWidget* part : {static_cast<QWidget*>(axis.name), static_cast<QWidget*>(axis.bar),
                          static_cast<QWidget*>(axis.value)}) {
      QSizePolicy policy = part->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      part->setSizePolicy(policy);
    }
    layout->addWidget(axis.name, i, 0);
    layout->addWidget(axis.bar, i, 1);
    layout->addWidget(axis.value, i, 2);
  }
  layout->setColumnStretch(1, 1);
  // Comes after the loop, since SetAxes uses the widgets made there. Two axes means X and Y alone,
  // so the rows start hidden.
  SetAxes(2);
}

void AxisBars::SetAxes(int axes) {
  for (int i = 0; i < 4; ++i) {
    // X and Y take the first two places: 3 axes show Z alone, 6 show all four rows.
    const bool has = i + 2 < axes;
    const Axis& axis = axes_[static_cast<std::size_t>(i)];
    for (QWidget* part : {static_cast<QWidget*>(axis.name), static_cast<QWidget*>(axis.bar),
                          static_cast<QWidget*>(axis.value)}) {
      part->setVisible(has);
    }
  }
}

void AxisBars::Show(const std::optional<mm::JoystickSample>& state) {
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    // An axis the sample lacks looks like no device: the dash tells it apart from a real 0.
    const auto position = state ? state->moreAxes[i] : std::nullopt;
    axes_[i].bar->setValue(position.value_or(0));
    axes_[i].value->setText(position ? QString::number(*position) : "-");
  }
}
