#pragma once

#include "tests/fakes/call_log.h"
#include "tests/support/forwarding_mm_system.h"

// The real multimedia system with a record of every call the program makes of it and the result
// each one got, in order, as "midiOutShortMsg(1, 0x004001b0) = 0". It passes every call and
// every answer through unchanged, so the program runs exactly as it would without it; the record
// shows what a user cannot see: a send that failed, the period a capture was made with.
class ObservedMm : public ForwardingMmSystem {
 public:
  ObservedMm(MmSystem& real, CallLog& log) : ForwardingMmSystem(real), log_(log) {}

 protected:
  void Returned(const MmCall& call) override;

 private:
  CallLog& log_;
};
