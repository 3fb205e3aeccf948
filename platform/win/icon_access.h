#pragma once

// The Qt pictures behind icons, for platform code and tests.

#include <QIcon>
#include <QImage>

#include "platform/win/window_class.h"

namespace win {

QImage IconImageToQImage(const IconImage& image);
QIcon IconOf(HICON icon);

}  // namespace win
