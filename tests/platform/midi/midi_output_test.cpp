// What every kind of output shares, through a sink that records what it is given.
#include "platform/mm/midi/midi_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/mm/midi/midi_sink.h"
#include "tests/platform/midi/reset_wire_texts.h"
#include "tests/platform/midi/wire_text.h"

namespace {

// Kept outside the sink because the output owns the sink: the test can still read what was sent
// and flip stopped afterwards.
struct Recorded {
  std::vector<std::string> sent;
  bool stopped = false;
};

class RecordingSink final : public mm::MidiSink {
 public:
  explicit RecordingSink(Recorded& recorded) : recorded_(recorded) {}

  bool Stopped() const override { return recorded_.stopped; }
  // Reports success for every message, so a failure in these tests can come only from Stopped.
  bool Send(const mm::MidiBytes& message) override {
    recorded_.sent.push_back(WireText(message));
    return true;
  }

 private:
  Recorded& recorded_;
};

class MidiOutputTest : public testing::Test {
 protected:
  // Dereferences the optional unchecked, so the message must be one that ShortMessageBytes
  // accepts.
  MMRESULT Send(std::uint32_t message) { return output_.Send(*mm::ShortMessageBytes(message)); }

  // Declared before output_ so that it is destroyed after it: the sink inside output_ holds a
  // reference to it.
  Recorded recorded_;
  mm::MidiOutput output_{std::make_unique<RecordingSink>(recorded_), "synth"};
};

TEST_F(MidiOutputTest, SecondResetEndsNoNoteButRestoresTheChannelsUsedSinceTheOpen) {
  ASSERT_EQ(Send(0x00643C90), MMSYSERR_NOERROR);  // a note held on channel 1
  recorded_.sent.clear();
  ASSERT_EQ(output_.Reset(), MMSYSERR_NOERROR);
  EXPECT_EQ(recorded_.sent, ResetTexts({"80 3C 00"}, {"B0 79 00", "E0 00 40"}));

  recorded_.sent.clear();
  ASSERT_EQ(output_.Reset(), MMSYSERR_NOERROR);
  // The first reset forgot the held key 3C but not that channel 1 was used, so only the note-off
  // is gone.
  EXPECT_EQ(recorded_.sent, ResetTexts({}, {"B0 79 00", "E0 00 40"}));
}

TEST_F(MidiOutputTest, TheResetsOwnMessagesUseNoChannel) {
  ASSERT_EQ(output_.Reset(), MMSYSERR_NOERROR);
  recorded_.sent.clear();
  // The first reset itself sent messages on the channels; had they counted as use, this one would
  // restore channels.
  ASSERT_EQ(output_.Reset(), MMSYSERR_NOERROR);
  EXPECT_EQ(recorded_.sent, ResetTexts({}, {}));
}

TEST_F(MidiOutputTest, StoppedSinkIsGivenNothingAndEveryCallFails) {
  ASSERT_EQ(Send(0x00643C90), MMSYSERR_NOERROR);
  recorded_.stopped = true;
  recorded_.sent.clear();

  EXPECT_EQ(Send(0x00643E90), MIDIERR_NOTREADY);
  EXPECT_EQ(output_.Reset(), MIDIERR_NOTREADY);
  EXPECT_EQ(output_.Close(), MIDIERR_NOTREADY);
  EXPECT_TRUE(recorded_.sent.empty());
}

}  // namespace
