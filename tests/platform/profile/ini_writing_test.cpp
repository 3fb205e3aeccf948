/*
 * Checks that setting a value in INI text yields a new text in which everything else stays byte
 * for byte the same. Rows give the text before, one edit and the full text after; entries that
 * could not be read back must yield nullopt instead. Lists of edits go through SetIniValues, whose
 * result is held against SetIniValue applied step by step, so the single edit serves as the model
 * for the batch.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/profile/ini_text.h"
#include "tests/platform/profile/hand_written_ini.h"

namespace {

using namespace std::string_literals;

// One row: SetIniValue(before, section, key, value) gives after.
struct WriteRow {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  // The whole text, not just the changed line, so a stray change to a blank or a line end
  // elsewhere fails the row.
  std::string after;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const WriteRow& row, std::ostream* out) {
  *out << row.name;
}

class WritingRules : public testing::TestWithParam<WriteRow> {};

TEST_P(WritingRules, ChangeOnlyTheOneValue) {
  const WriteRow& row = GetParam();
  // The result is an optional compared with a plain string, so a refused edit fails the row as
  // well.
  EXPECT_EQ(profile::SetIniValue(row.before, row.section, row.key, row.value), row.after);
}

// With duplicates, the first Xmsg is replaced and the later xmsg=0x90 stays; a new key goes below
// that last one. Added lines use the file's own CR LF. Where the last line has no end, a break is
// put before the new line and none after it, so the file still ends without one.
const WriteRow kHandWrittenRows[] = {
    {"ReplacesFirstKeyOfFirstSection", kHandWrittenIni, "Sondrik", "Xmsg", "0xe0",
     HandWrittenIniWith("Xmsg\t=\t0xb0\r\n", "Xmsg\t=\t0xe0\r\n")},
    {"KeepsBlanksAroundValue", kHandWrittenIni, "Sondrik", "Resolution", "-25536",
     HandWrittenIniWith("Resolution = 0   \r\n", "Resolution = -25536   \r\n")},
    {"AddsAfterLastKeyOfFirstSection", kHandWrittenIni, "Sondrik", "Period", "60",
     HandWrittenIniWith("xmsg=0x90\r\n", "xmsg=0x90\r\nPeriod=60\r\n")},
    {"AddsToLastSectionWithoutFinalLineEnd", kHandWrittenIni, "Last", "Y", "2",
     kHandWrittenIni + "\r\nY=2"},
    {"AddsSectionWithoutFinalLineEnd", kHandWrittenIni, "New", "K", "v",
     kHandWrittenIni + "\r\n[New]\r\nK=v"},
};

// A new key goes right after the section's last key, or after the header if there is none, which
// leaves trailing comments and blank lines below it. An empty text gets LF line ends. Blanks after
// the equals sign survive: "Xmsg=  " set to 7 becomes "Xmsg=  7". Existing names keep their
// spelling, and a text holding just a byte-order mark gets its section directly behind the mark.
const WriteRow kShapeRows[] = {
    {"EmptyFile", "", "Sondrik", "Xmsg", "0xb0", "[Sondrik]\nXmsg=0xb0\n"},
    {"SectionAddedAtEnd", "a=1\n[Other]\nb=2\n", "Sondrik", "Xmsg", "1",
     "a=1\n[Other]\nb=2\n[Sondrik]\nXmsg=1\n"},
    {"CrLfFileGetsCrLfSection", "[Other]\r\nb=2\r\n", "Sondrik", "Xmsg", "1",
     "[Other]\r\nb=2\r\n[Sondrik]\r\nXmsg=1\r\n"},
    {"HeaderAloneWithoutLineEnd", "[Sondrik]", "Sondrik", "Xmsg", "1", "[Sondrik]\nXmsg=1"},
    {"EmptySectionBeforeBlankLine", "[Sondrik]\n\n[Other]\n", "Sondrik", "Xmsg", "1",
     "[Sondrik]\nXmsg=1\n\n[Other]\n"},
    {"AfterCommentBetweenKeys", "[Sondrik]\nA=1\n; b\nB=2\n; c\n", "Sondrik", "C", "3",
     "[Sondrik]\nA=1\n; b\nB=2\nC=3\n; c\n"},
    {"EmptyValueFilled", "[Sondrik]\nXmsg=\nYmsg=1\n", "Sondrik", "Xmsg", "7",
     "[Sondrik]\nXmsg=7\nYmsg=1\n"},
    {"BlankValueFilledAfterBlanks", "[Sondrik]\r\nXmsg=  \r\n", "Sondrik", "Xmsg", "7",
     "[Sondrik]\r\nXmsg=  7\r\n"},
    {"NamesKeepTheirSpelling", "[sONDRIK]\nXMSG=1\n", "Sondrik", "Xmsg", "2",
     "[sONDRIK]\nXMSG=2\n"},
    {"SameValueSameText", "[Sondrik]\nXmsg=1\n", "Sondrik", "Xmsg", "1", "[Sondrik]\nXmsg=1\n"},
    {"LongerValueInPlace", "[Sondrik]\nXmsg=1\nY=2", "Sondrik", "Xmsg", "-25536",
     "[Sondrik]\nXmsg=-25536\nY=2"},
    {"BinaryBytesKept", "[Bin]\n\0\xff\r\x01=\x80\n[Sondrik]\nXmsg=1\n\xfe"s, "Sondrik", "Xmsg",
     "2", "[Bin]\n\0\xff\r\x01=\x80\n[Sondrik]\nXmsg=2\n\xfe"s},
    {"KeyOnUnterminatedLastLine", "[Sondrik]\nXmsg=1", "Sondrik", "Xmsg", "0x0",
     "[Sondrik]\nXmsg=0x0"},
    {"ByteOrderMarkKeptBeforeTheSection", "\xEF\xBB\xBF[Sondrik]\r\nXmsg=1\r\n", "Sondrik", "Xmsg",
     "2", "\xEF\xBB\xBF[Sondrik]\r\nXmsg=2\r\n"},
    {"KeyAddedToTheSectionAfterAByteOrderMark", "\xEF\xBB\xBF[Sondrik]\nXmsg=1\n", "Sondrik",
     "Ymsg", "2", "\xEF\xBB\xBF[Sondrik]\nXmsg=1\nYmsg=2\n"},
    {"SectionAddedAfterAByteOrderMarkAlone", "\xEF\xBB\xBF", "Sondrik", "Xmsg", "1",
     "\xEF\xBB\xBF[Sondrik]\nXmsg=1\n"},
};

std::string RowName(const testing::TestParamInfo<WriteRow>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(HandWritten, WritingRules, testing::ValuesIn(kHandWrittenRows), RowName);
INSTANTIATE_TEST_SUITE_P(Shapes, WritingRules, testing::ValuesIn(kShapeRows), RowName);

// A plain test may share the name WritingRules with the fixture because the table rows run under
// prefixed suite names, HandWritten/WritingRules and Shapes/WritingRules.
TEST(WritingRules, ValueWrittenIsReadBack) {
  // The section has no such key yet, so this takes the path that adds a line; reading it back with
  // other capitals shows that lookup ignores case.
  const auto text = profile::SetIniValue(kHandWrittenIni, "SONDRIK", "period", "60");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(profile::FindIniValue(*text, "Sondrik", "Period"), "60");
  // The key of the same name in another section must keep its value.
  EXPECT_EQ(profile::FindIniValue(*text, "Other", "Xmsg"), "9");
}

// One row: a section, key and value that could not be found again as written.
struct RefusedRow {
  const char* name;
  std::string section;
  std::string key;
  std::string value;
};

void PrintTo(const RefusedRow& row, std::ostream* out) {
  *out << row.name;
}

class RefusedEntries : public testing::TestWithParam<RefusedRow> {};

// The text already holds the section and the key, so a refusal can come from the entry alone. It
// must give nullopt, not the unchanged text, so that a caller can tell it from an edit that
// changed nothing.
TEST_P(RefusedEntries, LeaveNoText) {
  const RefusedRow& row = GetParam();
  EXPECT_EQ(profile::SetIniValue("[Sondrik]\nXmsg=1\n", row.section, row.key, row.value),
            std::nullopt);
}

// Each entry would read back as something else. X=msg with value 1 would become the line X=msg=1,
// which reads as key X; ;Xmsg would be a comment; blanks around a name are dropped on reading; and
// the line break in "1\n[Evil]" would open a new section.
INSTANTIATE_TEST_SUITE_P(
    BadNames, RefusedEntries,
    testing::Values(RefusedRow{"EmptySection", "", "Xmsg", "1"},
                    RefusedRow{"EmptyKey", "Sondrik", "", "1"},
                    RefusedRow{"BracketInSection", "Son]drik", "Xmsg", "1"},
                    RefusedRow{"LineBreakInSection", "Son\ndrik", "Xmsg", "1"},
                    RefusedRow{"BlankAroundSection", " Sondrik", "Xmsg", "1"},
                    RefusedRow{"EqualsInKey", "Sondrik", "X=msg", "1"},
                    RefusedRow{"KeyLikeComment", "Sondrik", ";Xmsg", "1"},
                    RefusedRow{"KeyLikeHeader", "Sondrik", "[Xmsg", "1"},
                    RefusedRow{"CarriageReturnInKey", "Sondrik", "Xmsg\r", "1"},
                    RefusedRow{"BlankAroundKey", "Sondrik", "Xmsg ", "1"},
                    RefusedRow{"LineBreakInValue", "Sondrik", "Xmsg", "1\n[Evil]"},
                    RefusedRow{"CarriageReturnInValue", "Sondrik", "Xmsg", "1\r2"}),
    [](const testing::TestParamInfo<RefusedRow>& info) { return info.param.name; });

// Texts of every shape a save meets, for the edits below.
const std::string kBatchTexts[] = {
    kHandWrittenIni,
    "",
    "a=1",
    "[Sondrik]",
    "[Other]\r\nb=2\r\n",
    "[Sondrik]\nXmsg=1\n\n; end\n",
    "[Other]\nb=2\n[Sondrik]\nPeriod=7",
    "[sondrik]\nA=1\n[Other]\n[SONDRIK]\nA=2\n",
    "\xEF\xBB\xBF[Sondrik]\r\nXmsg=1\r\n[Other]\r\n",
    "\xEF\xBB\xBF",
};

using Edits = std::vector<profile::IniEdit>;

// Many edits for one section. On the text that ends in Period=7 without a line end, Period is
// replaced and the other nineteen keys are added after it; on an empty text all twenty must share
// one new header.
Edits TwentyKeys() {
  Edits edits;
  for (const char* key : {"Resolution", "Period", "Xmsg", "XChn",  "XData", "Xrev",  "Ymsg",
                          "YChn",       "YData",  "Yrev", "Amsg",  "AChn",  "AData", "Aup",
                          "Adown",      "Bmsg",   "BChn", "BData", "Bup",   "Bdown"}) {
    edits.push_back({"Sondrik", key, "1"});
  }
  return edits;
}

// The second list names New and new, so its last edit must land in the section an earlier edit
// added. The third sets Xmsg twice, where the later value 2 wins, and empties b. The fourth has a
// value with outer blanks, which is accepted, unlike blanks around a name.
const Edits kBatchEdits[] = {
    TwentyKeys(),
    {{"Sondrik", "Xmsg", "0x90"},
     {"New", "K", "v"},
     {"SONDRIK", "Period", "60"},
     {"Last", "Y", "2"},
     {"new", "L", "w"}},
    {{"Sondrik", "Xmsg", "1"}, {"Sondrik", "xmsg", "2"}, {"Other", "b", ""}},
    {{"Other", "b", " 3 "}, {"Other", "c", "4"}, {"Sondrik", "A", "5"}},
};

// All the edits in one pass give what they give made one after another.
TEST(BatchedWrites, GiveWhatTheWritesGiveOneByOne) {
  for (const std::string& text : kBatchTexts) {
    for (const Edits& edits : kBatchEdits) {
      std::string expected = text;
      for (const profile::IniEdit& edit : edits) {
        // Each step works on the result of the one before, so it sees keys and sections just
        // added. The dereference needs every edit above to be acceptable; a refused one belongs in
        // the tests for refusals.
        expected = *profile::SetIniValue(expected, edit.section, edit.key, edit.value);
      }
      // The message reads edits[0], so no list may be empty. PrintToString escapes line ends and
      // other control bytes, which makes the failing text readable.
      EXPECT_EQ(profile::SetIniValues(text, edits), expected)
          << "text: " << testing::PrintToString(text) << ", first edit " << edits[0].key;
    }
  }
}

// The two edits for one section are split by an edit for a new one. Period must still go below the
// section's last key, while [New] goes to the end of the text.
TEST(BatchedWrites, KeepEveryOtherLineOfAHandWrittenFile) {
  const Edits edits = {{"Sondrik", "Xmsg", "0xe0"}, {"New", "K", "v"}, {"Sondrik", "Period", "60"}};
  EXPECT_EQ(profile::SetIniValues(kHandWrittenIni, edits),
            HandWrittenIniWith("Xmsg\t=\t0xb0\r\nxmsg=0x90\r\n",
                               "Xmsg\t=\t0xe0\r\nxmsg=0x90\r\nPeriod=60\r\n") +
                "\r\n[New]\r\nK=v");
}

// The first edit could stand alone and would turn Xmsg=0 into Xmsg=1. The equals sign in the
// second key discards that too, so a caller gets all of its edits or none.
TEST(BatchedWrites, AnyEditThatCannotStandRefusesThemAll) {
  const Edits edits = {{"Sondrik", "Xmsg", "1"}, {"Sondrik", "X=msg", "2"}};
  EXPECT_EQ(profile::SetIniValues("[Sondrik]\nXmsg=0\n", edits), std::nullopt);
}

}  // namespace
