/*
 * Feeds packed short messages to the two trackers, held notes and used channels, and compares the
 * sequence built from both with the expected wire texts. The sequence has three parts in a fixed
 * order: note-offs for what is still held, the endings for every channel, then the restoring of
 * the channels that were used.
 */
#include "platform/mm/midi/midi_reset_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/midi/reset_wire_texts.h"
#include "tests/platform/midi/wire_text.h"

namespace {

struct ResetRow {
  const char* what;
  std::vector<std::uint32_t> sent;    // packed short messages, in order
  std::vector<std::string> noteOffs;  // what comes before EveryChannelEndsTexts()
  std::vector<std::string> restored;  // what comes after it
};

// Packed messages hold the status in the lowest byte: 0x00644092 is 92 40 64, a Note On for key 40
// on channel 3, ended by 82 40 00. The restoring bend E0 00 40 is the centre, 0x40 << 7 = 8192. In
// 0x000201F2 the low digit of F2 is part of the status and no channel.
const ResetRow kResetRows[] = {
    {"nothing sent", {}, {}, {}},
    {"a bend fully up is centred after the controllers are reset",
     {0x007F7FE0},
     {},
     {"B0 79 00", "E0 00 40"}},
    {"volume at 0 and a bend: the channel is restored once",
     {0x000007B0, 0x007F7FE0},
     {},
     {"B0 79 00", "E0 00 40"}},
    {"held notes end first, on their channels, keys ascending",
     {0x00644092, 0x00643C92, 0x00643099},
     {"82 3C 00", "82 40 00", "89 30 00"},
     {"B2 79 00", "E2 00 40", "B9 79 00", "E9 00 40"}},
    {"channels restored in ascending order, whatever order they were used in",
     {0x00000FEF, 0x00000FB7, 0x00000FE0},
     {},
     {"B0 79 00", "E0 00 40", "B7 79 00", "E7 00 40", "BF 79 00", "EF 00 40"}},
    {"a released note leaves its channel used and nothing held",
     {0x00643C93, 0x00003C83},
     {},
     {"B3 79 00", "E3 00 40"}},
    {"Program Change, Channel Pressure and Key Pressure use their channel",
     {0x000005C4, 0x000040D5, 0x00203CA6},
     {},
     {"B4 79 00", "E4 00 40", "B5 79 00", "E5 00 40", "B6 79 00", "E6 00 40"}},
    {"system messages have no channel", {0x000000F8, 0x000201F2, 0x000000FF}, {}, {}},
};

class ResetTable : public testing::TestWithParam<ResetRow> {};

TEST_P(ResetTable, EndsTheNotesThenEveryChannelThenRestoresTheUsedChannels) {
  mm::HeldNotes held;
  mm::UsedChannels used;
  for (std::uint32_t message : GetParam().sent) {
    const mm::MidiBytes bytes = *mm::ShortMessageBytes(message);
    // Both trackers see every message, since a note matters to both: its release clears the held
    // key but leaves the channel used.
    held.Track(bytes);
    used.Track(bytes);
  }
  std::vector<std::string> sequence;
  for (const mm::MidiBytes& message : mm::ResetSequence(held, used)) {
    sequence.push_back(WireText(message));
  }
  EXPECT_EQ(sequence, ResetTexts(GetParam().noteOffs, GetParam().restored)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Sequence, ResetTable, testing::ValuesIn(kResetRows));

}  // namespace
