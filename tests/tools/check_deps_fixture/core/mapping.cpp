#include "core/mapping.h"

#include <SDL.h>
#include <fluidsynth.h>
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>
#include <QWidget>
#include <vector>

#include "ui/window.h"
