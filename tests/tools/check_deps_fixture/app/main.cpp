/*
 * Passes a default Mapping, whose event is 0, to ShowMapping.
 */
#include "core/mapping.h"
#include "ui/window.h"

int main() {
  ShowMapping(Mapping{});
  return 0;
}
