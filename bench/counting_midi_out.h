#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "bench/event_log.h"
#include "platform/mm/midi/midi_out_driver.h"

// A short message as it left the program: what the converter handed the MIDI output, and when
// the output's call returned.
struct SentMessage {
  std::uint32_t message = 0;
  std::chrono::steady_clock::time_point at;
};

// The program's MIDI output (RtMidi, and the built-in synth), keeping each short message it
// sends: the boundary at which the benchmarks count what the program sent.
class CountingMidiOut final : public mm::MidiOutDriver {
 public:
  using mm::MidiOutDriver::MidiOutDriver;

  // Stamped once the real call has returned: the message is then on its way to the peer.
  MMRESULT midiOutShortMsg(HMIDIOUT midiOut, std::uint32_t message) override;

  // The short messages since the last take, in the order they were sent.
  EventLog<SentMessage>& Sent() { return sent_; }
  // Every short message since construction.
  std::uint64_t SentCount() const { return count_; }

 private:
  EventLog<SentMessage> sent_;
  std::atomic<std::uint64_t> count_{0};
};
