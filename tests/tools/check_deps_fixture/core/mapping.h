/*
 * Carries one event number, 0 until set, to ShowMapping.
 */
#pragma once

struct Mapping {
  int event = 0;
};
