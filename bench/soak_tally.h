#pragma once

#include <cstdint>
#include <vector>

#include "bench/counting_midi_out.h"
#include "bench/ramp_check.h"
#include "tests/support/jack_midi_receiver.h"

// What a soak run has seen, stretch by stretch: the short messages the program sent against
// those the peer received, and each axis's messages along its ramp under the program's default
// mappings (X Controller 1, Y Pitch Bend, both on channel 1).
class SoakTally {
 public:
  // One stretch of the run: everything sent and received since the last, the chain at rest.
  void Add(const std::vector<SentMessage>& sent,
           const std::vector<JackMidiReceiver::Event>& received);

  std::uint64_t Sent() const { return sent_; }
  std::uint64_t Received() const { return received_; }
  // Sent and never received; received and never sent; received in another place than sent.
  std::uint64_t Lost() const { return lost_; }
  std::uint64_t Extra() const { return extra_; }
  std::uint64_t Misplaced() const { return misplaced_; }
  // Received messages of neither axis.
  std::uint64_t Other() const { return other_; }
  const RampCheck& X() const { return x_; }
  const RampCheck& Y() const { return y_; }

  bool Passed() const;

 private:
  void Compare(const std::vector<SentMessage>& sent,
               const std::vector<JackMidiReceiver::Event>& received);
  void FollowRamps(const std::vector<JackMidiReceiver::Event>& received);

  std::uint64_t sent_ = 0;
  std::uint64_t received_ = 0;
  std::uint64_t lost_ = 0;
  std::uint64_t extra_ = 0;
  std::uint64_t misplaced_ = 0;
  std::uint64_t other_ = 0;
  RampCheck x_{128};
  RampCheck y_{16384};
};
