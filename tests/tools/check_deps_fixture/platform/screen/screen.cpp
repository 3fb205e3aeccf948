#include "platform/screen/screen.h"

#include <SDL.h>

#include "core/mapping.h"
