#include "core/mapping.h"

#include <QWidget>
#include <SDL.h>
#include <rtmidi/RtMidi.h>
#include <fluidsynth.h>
#include <jack/jack.h>
#include <vector>

#include "ui/window.h"
