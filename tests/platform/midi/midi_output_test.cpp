// The bookkeeping every kind of output shares, through a kind that records what it delivers.
#include "platform/mm/midi/midi_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/midi/wire_text.h"

namespace {

class RecordingOutput final : public mm::MidiOutput {
 public:
  RecordingOutput() : MidiOutput("synth") {}

  bool Stopped() const override { return stopped; }

  std::vector<mm::MidiBytes> delivered;
  bool stopped = false;

 protected:
  MMRESULT Deliver(const mm::MidiBytes& message) override {
    delivered.push_back(message);
    return MMSYSERR_NOERROR;
  }
};

MMRESULT Send(mm::MidiOutput& output, std::uint32_t message) {
  return output.Send(*mm::ShortMessageBytes(message));
}

std::vector<std::string> DeliveredTexts(const RecordingOutput& output) {
  std::vector<std::string> texts;
  for (const mm::MidiBytes& message : output.delivered) {
    texts.push_back(WireText(message));
  }
  return texts;
}

TEST(MidiOutput, SecondResetEndsNoNoteButRestoresTheChannelsUsedSinceTheOpen) {
  RecordingOutput output;
  ASSERT_EQ(Send(output, 0x00643C90), MMSYSERR_NOERROR);  // a note held on channel 1
  ASSERT_EQ(output.Reset(), MMSYSERR_NOERROR);
  const std::vector<std::string> first = DeliveredTexts(output);
  ASSERT_EQ(first.size(), 1u + 1u + 32u + 2u);
  EXPECT_EQ(first[1], "80 3C 00");

  output.delivered.clear();
  ASSERT_EQ(output.Reset(), MMSYSERR_NOERROR);
  const std::vector<std::string> second = DeliveredTexts(output);
  ASSERT_EQ(second.size(), 32u + 2u) << "no Note Off: the first reset released the note";
  EXPECT_EQ(second.front(), "B0 40 00");
  EXPECT_EQ(second[32], "B0 79 00");
  EXPECT_EQ(second[33], "E0 00 40");
}

TEST(MidiOutput, TheResetsOwnMessagesUseNoChannel) {
  RecordingOutput output;
  ASSERT_EQ(output.Reset(), MMSYSERR_NOERROR);
  output.delivered.clear();
  ASSERT_EQ(output.Reset(), MMSYSERR_NOERROR);
  EXPECT_EQ(output.delivered.size(), 32u) << "all sixteen channels got a CC, none counts as used";
}

TEST(MidiOutput, StoppedOutputDeliversNothingAndFailsEveryCall) {
  RecordingOutput output;
  ASSERT_EQ(Send(output, 0x00643C90), MMSYSERR_NOERROR);
  output.stopped = true;
  output.delivered.clear();

  EXPECT_EQ(Send(output, 0x00643E90), MIDIERR_NOTREADY);
  EXPECT_EQ(output.Reset(), MIDIERR_NOTREADY);
  EXPECT_EQ(output.Close(), MIDIERR_NOTREADY);
  EXPECT_TRUE(output.delivered.empty());
}

}  // namespace
