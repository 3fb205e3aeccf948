/*
 * Takes the event out of a Mapping and hands it to Show.
 */
#include "ui/window.h"

#include "platform/screen/screen.h"

void ShowMapping(const Mapping& mapping) { Show(mapping.event); }
