/*
 * Checks the record of sounding notes: messages go in one by one through Track, and NoteOffs must
 * then give one Note Off per note still held.
 */
#include "platform/mm/midi/midi_held_notes.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/midi/wire_text.h"

namespace {

// The held notes after sending these messages, in order.
mm::HeldNotes AfterSending(const std::vector<std::uint32_t>& messages) {
  mm::HeldNotes held;
  for (std::uint32_t message : messages) {
    // The result is dereferenced unchecked, so the rows may hold only messages that
    // ShortMessageBytes accepts.
    held.Track(*mm::ShortMessageBytes(message));
  }
  return held;
}

struct HeldRow {
  const char* what;
  std::vector<std::uint32_t> sent;
  const char* noteOffs;
};

// The lowest byte of a message is its status: 0x00643C90 is 90 3C 64, a Note On for key 60 on
// channel 1 with velocity 100, and it is ended by 80 3C 00. The Note Offs come sorted by channel
// and then by key, whatever the order of sending.
const HeldRow kHeldRows[] = {
    {"nothing sent", {}, ""},
    {"a Note On is held", {0x00643C90}, "80 3C 00"},
    {"a Note Off releases", {0x00643C90, 0x00403C80}, ""},
    {"a Note On with velocity 0 releases", {0x00643C90, 0x00003C90}, ""},
    {"a key struck twice is released once", {0x00643C90, 0x00503C90}, "80 3C 00"},
    {"a Note Off on another channel releases nothing", {0x00643C90, 0x00403C81}, "80 3C 00"},
    {"channels in order, keys ascending",
     {0x00644095, 0x00643E90, 0x00643C90},
     "80 3C 00, 80 3E 00, 85 40 00"},
    {"other messages that carry a key hold nothing", {0x00643CA0, 0x00643CB0, 0x00003CD0}, ""},
    {"key 127 on channel 16", {0x00017F9F}, "8F 7F 00"},
};

class HeldNotesTable : public testing::TestWithParam<HeldRow> {};

TEST_P(HeldNotesTable, NoteOffsEndExactlyTheNotesLeftSounding) {
  EXPECT_EQ(WireText(AfterSending(GetParam().sent).NoteOffs()), GetParam().noteOffs)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Bookkeeping, HeldNotesTable, testing::ValuesIn(kHeldRows));

TEST(HeldNotes, ClearForgetsEveryNote) {
  // The same key on two channels, which are two separate notes.
  mm::HeldNotes held = AfterSending({0x00643C90, 0x00643C91});
  held.Clear();
  EXPECT_TRUE(held.Empty());
}

}  // namespace
