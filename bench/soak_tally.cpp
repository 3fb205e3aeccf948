#include "bench/soak_tally.h"

#include <algorithm>

#include "bench/wire_bytes.h"

namespace {

constexpr std::uint8_t kXStatus = 0xB0;  // Controller on channel 1
constexpr std::uint8_t kXController = 1;
constexpr std::uint8_t kYStatus = 0xE0;  // Pitch Bend on channel 1

}  // namespace

void SoakTally::Add(const std::vector<SentMessage>& sent,
                    const std::vector<JackMidiReceiver::Event>& received) {
  sent_ += sent.size();
  received_ += received.size();
  Compare(sent, received);
  FollowRamps(received);
}

// Message by message in order: whatever is lost, added or moved puts every message after it out
// of place, which is what the order check is after.
void SoakTally::Compare(const std::vector<SentMessage>& sent,
                        const std::vector<JackMidiReceiver::Event>& received) {
  const std::size_t common = std::min(sent.size(), received.size());
  for (std::size_t i = 0; i < common; ++i) {
    misplaced_ += received[i].bytes == WireBytes(sent[i].message) ? 0 : 1;
  }
  lost_ += sent.size() - common;
  extra_ += received.size() - common;
}

void SoakTally::FollowRamps(const std::vector<JackMidiReceiver::Event>& received) {
  for (const JackMidiReceiver::Event& event : received) {
    const JackMidiReceiver::Bytes& bytes = event.bytes;
    if (bytes.size() == 3 && bytes[0] == kXStatus && bytes[1] == kXController) {
      x_.Feed(bytes[2]);
    } else if (bytes.size() == 3 && bytes[0] == kYStatus) {
      y_.Feed(bytes[1] | static_cast<std::uint32_t>(bytes[2]) << 7);
    } else {
      ++other_;
    }
  }
}

bool SoakTally::Passed() const {
  return sent_ > 0 && lost_ == 0 && extra_ == 0 && misplaced_ == 0 && other_ == 0 &&
         x_.Behind() == 0 && y_.Behind() == 0;
}
