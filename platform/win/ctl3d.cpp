#include "platform/win/ctl3d.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace win {
namespace {

// The classic bevelled look, Qt's own rendition of three-dimensional controls.
constexpr const char* kStyle3d = "Windows";

bool& Registered() {
  static bool registered = false;
  return registered;
}

}  // namespace

bool Ctl3dRegister(HINSTANCE) {
  Registered() = true;
  return true;
}

bool Ctl3dAutoSubclass(HINSTANCE) {
  if (!Registered()) {
    return false;
  }
  // Before the application object exists Qt keeps the style for it.
  QStyle* style = QStyleFactory::create(kStyle3d);
  if (style == nullptr) {
    return false;
  }
  QApplication::setStyle(style);
  return true;
}

bool Ctl3dUnregister(HINSTANCE) {
  const bool was = Registered();
  Registered() = false;
  return was;
}

}  // namespace win
