/*
 * Checks how typed text becomes a number and when that number is accepted, mostly by tables of
 * cases. Text passes through two stages: a lenient filter on the characters, which must let
 * half-typed input through, and a strict test of the finished text against the range. A message
 * box then names the range that was missed.
 */
#include "ui/range_check.h"

#include <gtest/gtest.h>

#include "tests/fakes/message_box_recorder.h"

namespace {

TEST(ReadDecimal, ReadsOneOptionalSignAndDigits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> number;
  };
  // An empty optional means no number: a sign alone, a second sign, a blank or a letter spoils the
  // whole text, while leading zeros do not.
  const Case cases[] = {
      {"0", 0},         {"16", 16}, {"+5", 5},  {"-8192", -8192}, {"007", 7},  {"-0", 0},
      {"65535", 65535}, {"", {}},   {"+", {}},  {"-", {}},        {"+-5", {}}, {"--5", {}},
      {"5-", {}},       {"5+", {}}, {" 5", {}}, {"5 ", {}},       {"1a", {}},  {"0x10", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDecimal(c.text), c.number) << '"' << c.text << '"';
  }
}

TEST(RangeCheck, FiltersTheCharactersOfTheField) {
  RangeCheck channel(1, 16);
  RangeCheck value(-8192, 8191);
  struct Case {
    const char* text;
    bool channel;
    bool value;
  };
  // A minus passes only where the range goes below zero. "5+" passes although it is no number, for
  // the filter looks at characters and not at their order.
  const Case cases[] = {
      {"", true, true},    {"12", true, true},  {"+5", true, true},
      {"5+", true, true},  {"-", false, true},  {"-5", false, true},
      {"a", false, false}, {" ", false, false}, {"1.5", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(channel.IsValidInput(c.text), c.channel) << '"' << c.text << '"';
    EXPECT_EQ(value.IsValidInput(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(RangeCheck, ValidatesNumbersInTheRangeBothEndsIncluded) {
  struct Case {
    std::int32_t lowest;
    std::int32_t highest;
    const char* text;
    bool valid;
  };
  // "-0" reads as 0 but fails in 0 to 65535, where no minus is allowed. With the ends swapped, 20
  // to 10, nothing is valid, not even the ends.
  const Case cases[] = {
      {1, 16, "1", true},          {1, 16, "16", true},          {1, 16, "0", false},
      {1, 16, "17", false},        {1, 16, "", false},           {1, 16, "+5", true},
      {1, 16, "-5", false},        {1, 16, "0016", true},        {-8192, 8191, "-8192", true},
      {-8192, 8191, "8191", true}, {-8192, 8191, "8192", false}, {-8192, 8191, "5+", false},
      {0, 65535, "65535", true},   {0, 65535, "65536", false},   {0, 65535, "-0", false},
      {20, 10, "15", false},       {20, 10, "10", false},        {20, 10, "20", false},
  };
  for (const Case& c : cases) {
    RangeCheck check(c.lowest, c.highest);
    EXPECT_EQ(check.IsValid(c.text), c.valid)
        << c.lowest << ".." << c.highest << " \"" << c.text << '"';
  }
}

TEST(RangeCheck, ReportsInABoxOfItsOwn) {
  MessageBoxRecorder boxes;
  RangeCheck(-8192, 8191).Error();
  RangeCheck(1, 16).Error();
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Value is not in the range -8192 to 8191.");
  EXPECT_EQ(boxes.Boxes[0].Caption, "Validator");
  // Zero is no owner: the box belongs to no window.
  EXPECT_EQ(boxes.Boxes[0].Owner, 0u);
  EXPECT_EQ(boxes.Boxes[0].Style, 0x30);  // exclamation, OK
  EXPECT_EQ(boxes.Boxes[1].Text, "Value is not in the range 1 to 16.");
}

}  // namespace
