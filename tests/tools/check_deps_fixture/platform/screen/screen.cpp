#include "platform/screen/screen.h"

#include <SDL.h>
