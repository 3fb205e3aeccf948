#include "bench/counting_mm_system.h"

// Stamped once the real call has returned: the message is then on its way to the peer.
void CountingMmSystem::Returned(const MmCall& call) {
  if (call.operation != "midiOutShortMsg") {
    return;
  }
  sent_.Add({call.numbers[1], std::chrono::steady_clock::now()});
  ++count_;
}
