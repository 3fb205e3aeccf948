/*
 * Declares ShowMapping and brings in the full Mapping type for callers.
 */
#pragma once

#include "core/mapping.h"

void ShowMapping(const Mapping& mapping);
