#pragma once

#include <QString>

#include "platform/mm/joystick/panel/joystick_choice.h"

// What tells a device apart, for a tooltip: its GUID, and its serial and node where known.
QString DeviceDescription(const mm::JoystickIdentity& device);
