#pragma once

#include "platform/win/win_types.h"

namespace win {

// The three-dimensional look of controls. With automatic subclassing every window and dialog of
// the program takes the 3-D widget style; unregistering leaves the look to the system again.
bool Ctl3dRegister(HINSTANCE instance);
bool Ctl3dAutoSubclass(HINSTANCE instance);
bool Ctl3dUnregister(HINSTANCE instance);

}  // namespace win
