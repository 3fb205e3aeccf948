#pragma once

#include "platform/win/window_class.h"

// The program's icon, resource 1: 32 x 32 pixels in a two-colour and a sixteen-colour form.
const win::IconResource& VelvixIcon();
