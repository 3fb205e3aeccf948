/*
 * Checks how the value of VELVIX_MIDI_API becomes a choice of MIDI system, and which systems each
 * choice allows.
 */
#include "platform/mm/midi/midi_api_choice.h"

#include <gtest/gtest.h>

namespace {

using mm::MidiApiChoice;

struct ChoiceRow {
  const char* value;  // of VELVIX_MIDI_API, null when unset
  MidiApiChoice choice;
};

// Upper and lower case are alike, but otherwise the whole value must match: "jack " with its
// trailing space is as unknown as "pulse". An unknown value gives Automatic, just as an unset or
// empty one does, and is not reported as an error.
constexpr ChoiceRow kChoiceRows[] = {
    {nullptr, MidiApiChoice::Automatic}, {"", MidiApiChoice::Automatic},
    {"alsa", MidiApiChoice::Alsa},       {"ALSA", MidiApiChoice::Alsa},
    {"jack", MidiApiChoice::Jack},       {"Jack", MidiApiChoice::Jack},
    {"pulse", MidiApiChoice::Automatic}, {"jack ", MidiApiChoice::Automatic},
};

class MidiApiChoiceTable : public testing::TestWithParam<ChoiceRow> {};

TEST_P(MidiApiChoiceTable, ParsesTheVariable) {
  // A null value is printed as "unset", since a null char pointer must not be streamed.
  EXPECT_EQ(mm::ParseMidiApiChoice(GetParam().value), GetParam().choice)
      << (GetParam().value != nullptr ? GetParam().value : "unset");
}

INSTANTIATE_TEST_SUITE_P(VelvixMidiApi, MidiApiChoiceTable, testing::ValuesIn(kChoiceRows));

TEST(MidiApiChoice, AutomaticAllowsBothAndAForcedOneOnlyItself) {
  EXPECT_TRUE(mm::Allows(MidiApiChoice::Automatic, mm::MidiApi::Alsa));
  EXPECT_TRUE(mm::Allows(MidiApiChoice::Automatic, mm::MidiApi::Jack));
  EXPECT_TRUE(mm::Allows(MidiApiChoice::Alsa, mm::MidiApi::Alsa));
  EXPECT_FALSE(mm::Allows(MidiApiChoice::Alsa, mm::MidiApi::Jack));
  EXPECT_TRUE(mm::Allows(MidiApiChoice::Jack, mm::MidiApi::Jack));
  EXPECT_FALSE(mm::Allows(MidiApiChoice::Jack, mm::MidiApi::Alsa));
}

}  // namespace
