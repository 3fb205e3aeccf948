/*
 * Checks how whole numbers are read out of INI text held in memory. Each table row carries a
 * complete text, a key and a default, and runs through two parameterized tests: one compares the
 * 16-bit result of ProfileIntFromText, the other checks that IniKeyNames and FindIniValue agree on
 * whether the key is there. Separate tests cover the order of the key list and the slice of text
 * that FindIniSection returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/profile/ini_text.h"
#include "platform/profile/profile_number.h"

namespace {

using namespace std::string_literals;

// One row: what GetProfileInt("Sondrik", key, defaultValue) gives for a file's whole text.
struct ReadRow {
  const char* name;
  // A std::string rather than a char pointer, because one layout row has a zero byte in the middle
  // of its text and a pointer would end there.
  std::string text;
  const char* key;
  int defaultValue;
  // Results are compared after reduction to 16 bits, so a negative value appears here as itself
  // plus 65536: -25536 becomes 40000.
  std::uint16_t expected;
};

// Rows print as their names, in test listings and failures.
void PrintTo(const ReadRow& row, std::ostream* out) {
  *out << row.name;
}

class ReadingRules : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadingRules, GiveTheNumberOrTheDefault) {
  const ReadRow& row = GetParam();
  EXPECT_EQ(profile::ProfileIntFromText(row.text, "Sondrik", row.key, row.defaultValue),
            row.expected);
}

// A key is listed among the section's keys exactly when it is found there.
TEST_P(ReadingRules, ListTheKeysThatAreFound) {
  const ReadRow& row = GetParam();
  const auto names = profile::IniKeyNames(row.text, "Sondrik");
  // The list gives names as the text spells them. With xMSG in the text and Xmsg as the row's key,
  // a plain == would call the key unlisted although the lookup finds it.
  const bool listed = std::any_of(names.begin(), names.end(), [&](std::string_view name) {
    return profile::SameName(name, row.key);
  });
  // Presence is compared, not the number: a key with an empty value still counts as found, even
  // though reading it as a number gives the default.
  EXPECT_EQ(listed, profile::FindIniValue(row.text, "Sondrik", row.key).has_value());
}

// Zmsg sits in another section, Rmsg is commented out, xmsg repeats Xmsg, "no key" has no equals
// sign, "=3" has no name, and Umsg belongs to a second section of the same name. That leaves Xmsg
// and Ymsg, the latter with an empty value.
TEST(IniKeyNames, ListsTheFirstSectionsKeysOnceEachInTextOrder) {
  const std::string text =
      "[Other]\nZmsg=1\n[sondrik]\n Xmsg = 1\n; Rmsg=2\nYmsg=\nxmsg=2\nno key\n=3\n"
      "[Sondrik]\nUmsg=4\n";
  EXPECT_EQ(profile::IniKeyNames(text, "Sondrik"), (std::vector<std::string_view>{"Xmsg", "Ymsg"}));
  EXPECT_TRUE(profile::IniKeyNames(text, "Missing").empty());
}

// An empty argument gives a header and a blank line, which is how the rows for defaults get a
// section that exists but lacks the key.
std::string Section(const std::string& lines) {
  return "[Sondrik]\n" + lines + "\n";
}

// Numbers wrap modulo 65536 whatever their length: 70000 - 65536 = 4464, and a minus sign before a
// thousand nines gives 1, since 10^1000 is a multiple of 65536. The value must be a number as a
// whole, so 12abc gives the default 7 and not 12. The default wraps too: -1 comes back as 65535.
const ReadRow kNumberRows[] = {
    {"Decimal", Section("Xmsg=144"), "Xmsg", 7, 144},
    {"NegativeWrapsToUnsigned", Section("Xmsg=-25536"), "Xmsg", 7, 40000},
    {"MinusOne", Section("Xmsg=-1"), "Xmsg", 7, 65535},
    {"MinusZero", Section("Xmsg=-0"), "Xmsg", 7, 0},
    {"LeadingZeros", Section("Xmsg=007"), "Xmsg", 7, 7},
    {"AboveSixteenBitsWraps", Section("Xmsg=70000"), "Xmsg", 7, 4464},
    {"LongDecimalReducedAsRead", Section("Xmsg=123456789012345678901234567890"), "Xmsg", 7, 2770},
    {"LongNegative", Section("Xmsg=-" + std::string(1000, '9')), "Xmsg", 7, 1},
    {"HexLowerCase", Section("Xmsg=0xb0"), "Xmsg", 7, 0xB0},
    {"HexUpperCase", Section("Xmsg=0XB0"), "Xmsg", 7, 0xB0},
    {"HexMixedCase", Section("Xmsg=0xAbC"), "Xmsg", 7, 0xABC},
    {"HexZero", Section("Xmsg=0x0"), "Xmsg", 7, 0},
    {"LongHex", Section("Xmsg=0x1" + std::string(1000, 'f')), "Xmsg", 7, 0xFFFF},
    {"BlanksAroundNamesAndValue", Section(" \tXmsg \t=  42 \t"), "Xmsg", 7, 42},
    {"EmptyValue", Section("Xmsg="), "Xmsg", 7, 7},
    {"BlankValue", Section("Xmsg=   "), "Xmsg", 7, 7},
    {"Word", Section("Xmsg=abc"), "Xmsg", 7, 7},
    {"TrailingLetters", Section("Xmsg=12abc"), "Xmsg", 7, 7},
    {"InnerBlank", Section("Xmsg=1 2"), "Xmsg", 7, 7},
    {"PlusSign", Section("Xmsg=+5"), "Xmsg", 7, 7},
    {"MinusAlone", Section("Xmsg=-"), "Xmsg", 7, 7},
    {"PrefixAlone", Section("Xmsg=0x"), "Xmsg", 7, 7},
    {"NegativeHex", Section("Xmsg=-0x10"), "Xmsg", 7, 7},
    {"HexDigitsWithoutPrefix", Section("Xmsg=b0"), "Xmsg", 7, 7},
    {"BadHexDigit", Section("Xmsg=0xg1"), "Xmsg", 7, 7},
    {"TrailingComment", Section("Xmsg=5 ; five"), "Xmsg", 7, 7},
    {"SecondEquals", Section("Xmsg==5"), "Xmsg", 7, 7},
    {"DefaultTakenAsSixteenBits", Section(""), "Xmsg", -1, 65535},
    {"LargeDefaultWraps", Section(""), "Xmsg", 70000, 4464},
};

// The first section with a matching name decides, even when it is empty and a later one has the
// key. A byte-order mark is skipped at the very start of the text; further down it makes its line
// something other than a header, so the Xmsg=42 after it still belongs to [Other] and the default
// 7 is returned.
const ReadRow kLayoutRows[] = {
    {"NamesOfAnyCase", "[sONDRIK]\nxMSG=42\n", "Xmsg", 7, 42},
    {"BlanksInHeader", "[ Sondrik ]\nXmsg=42\n", "Xmsg", 7, 42},
    {"TextAfterHeader", "[Sondrik] ; ours\nXmsg=42\n", "Xmsg", 7, 42},
    {"CrLf", "[Sondrik]\r\nXmsg=42\r\n", "Xmsg", 7, 42},
    {"NoFinalLineEnd", "[Sondrik]\nXmsg=42", "Xmsg", 7, 42},
    {"CommentedKey", "[Sondrik]\n;Xmsg=5\n", "Xmsg", 7, 7},
    {"IndentedComment", "[Sondrik]\n  ; Xmsg=5\nXmsg=6\n", "Xmsg", 7, 6},
    {"LineWithoutEqualsSkipped", "[Sondrik]\nXmsg\nXmsg=3\n", "Xmsg", 7, 3},
    {"KeyOfAnotherSection", "[Other]\nXmsg=5\n[Sondrik]\nYmsg=6\n", "Xmsg", 7, 7},
    {"KeyBeforeAnySection", "Xmsg=5\n[Sondrik]\n", "Xmsg", 7, 7},
    {"SectionEndsAtNextHeader", "[Sondrik]\n[Other]\nXmsg=5\n", "Xmsg", 7, 7},
    {"MissingSection", "[Other]\nXmsg=5\n", "Xmsg", 7, 7},
    {"EmptyFile", "", "Xmsg", 7, 7},
    {"FirstDuplicateKey", "[Sondrik]\nXmsg=1\nxmsg=2\n", "Xmsg", 7, 1},
    {"FirstDuplicateSection", "[Sondrik]\nXmsg=1\n[SONDRIK]\nXmsg=2\n", "Xmsg", 7, 1},
    {"OnlyFirstDuplicateSectionCounts", "[Sondrik]\n[Sondrik]\nXmsg=2\n", "Xmsg", 7, 7},
    {"BinaryBytesElsewhere", "[Sondrik]\n\x01\xff\0\r junk\nXmsg=3\n"s, "Xmsg", 7, 3},
    {"KeyNameIsNotAPrefix", "[Sondrik]\nXmsgs=1\nXms=2\n", "Xmsg", 7, 7},
    // A UTF-8 byte-order mark, as editors on other systems write it, is no part of the first line.
    {"ByteOrderMarkBeforeHeader", "\xEF\xBB\xBF[Sondrik]\r\nXmsg=42\r\n", "Xmsg", 7, 42},
    {"ByteOrderMarkBeforeBlanks", "\xEF\xBB\xBF  [Sondrik]\nXmsg=42\n", "Xmsg", 7, 42},
    {"ByteOrderMarkBeforeKeyOfNoSection", "\xEF\xBB\xBFXmsg=5\n[Sondrik]\n", "Xmsg", 7, 7},
    {"ByteOrderMarkLaterIsPartOfItsLine", "[Other]\n\xEF\xBB\xBF[Sondrik]\nXmsg=42\n", "Xmsg", 7,
     7},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", "Xmsg", 7, 7},
};

// GoogleTest builds test names from this, so row names must be unique within a table and made of
// letters, digits or underscores.
std::string RowName(const testing::TestParamInfo<ReadRow>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReadingRules, testing::ValuesIn(kNumberRows), RowName);
INSTANTIATE_TEST_SUITE_P(Layout, ReadingRules, testing::ValuesIn(kLayoutRows), RowName);

// One row: the lines FindIniSection gives for section "Sondrik", or nullopt.
struct SectionRow {
  const char* name;
  std::string text;
  std::optional<std::string> lines;
};

// The slice starts at the beginning of the header's line, blanks and byte-order mark included, and
// stops just before the next header or at the end of the text. Comments inside it are kept, and
// line ends stay as they were.
TEST(SectionLines, RunFromTheFirstHeaderToTheNext) {
  const SectionRow rows[] = {
      {"Missing", "[Other]\nXmsg=1\n", std::nullopt},
      {"Empty text", "", std::nullopt},
      {"Between others", "a=1\n[Other]\n[sondrik]\nX=1\n; c\n[Next]\nY=2\n",
       "[sondrik]\nX=1\n; c\n"},
      {"Last without line end", "[Other]\r\n  [ Sondrik ] junk\r\nX=1",
       "  [ Sondrik ] junk\r\nX=1"},
      {"First of two", "[Sondrik]\nX=1\n[Sondrik]\nX=2\n", "[Sondrik]\nX=1\n"},
      {"Header alone", "[Sondrik]", "[Sondrik]"},
      {"First, after a byte-order mark", "\xEF\xBB\xBF[Sondrik]\nX=1\n[Next]\n",
       "\xEF\xBB\xBF[Sondrik]\nX=1\n"},
  };
  for (const SectionRow& row : rows) {
    const auto lines = profile::FindIniSection(row.text, "Sondrik");
    // Wrapping the slice in an optional string gives both sides one type and keeps a missing
    // section distinct from an empty slice.
    EXPECT_EQ(lines ? std::optional<std::string>(*lines) : std::nullopt, row.lines) << row.name;
  }
}

}  // namespace
