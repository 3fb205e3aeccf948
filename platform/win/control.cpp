#include "platform/win/control.h"

#include <QWidget>
#include <algorithm>

#include "platform/win/window.h"
#include "platform/win/window_parts.h"

namespace win {

Control::Control(Window* parent, int id) : parent_(parent), id_(id) {
  if (parent_ != nullptr) {
    parent_->AddControl(this);
  }
}

// Control objects are usually members of their window's class, so they go before the window
// does: take this one off its parent's list.
Control::~Control() {
  if (parent_ != nullptr) {
    std::erase(parent_->Parts().controls, this);
  }
}

void Control::EnableWindow(bool enable) {
  if (widget_ != nullptr) {
    widget_->setEnabled(enable);
  }
}

bool Control::IsWindowEnabled() const {
  return widget_ != nullptr && widget_->isEnabled();
}

void Control::ShowWindow(bool show) {
  if (widget_ != nullptr) {
    widget_->setVisible(show);
  }
}

bool Control::IsWindowVisible() const {
  return widget_ != nullptr && widget_->isVisibleTo(widget_->parentWidget());
}

void Control::SetFocus() {
  if (widget_ != nullptr) {
    widget_->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace win
